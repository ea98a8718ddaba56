// Row layout.
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::LayoutNow() {
    auto* self = GetSceneObject().GetComponent<RectTransform>();
    if (!self) return;
    float x = padding.x;
    float verticalOffset = (padding.w - padding.z) * 0.5f;
    bool first = true;
    for (Transform* child : GetTransform().Children()) {
        SceneObject& o = child->Owner();
        if (!o.ActiveSelf()) continue;
        auto* rt = o.GetComponent<RectTransform>();
        if (!rt) continue;
        if (!first) x += spacing;
        first = false;
        float w = rt->sizeDelta.x;
        rt->anchorMin = rt->anchorMax = {0, 0.5f};
        rt->anchoredPosition = {x + w * rt->pivot.x, verticalOffset + rt->sizeDelta.y * (rt->pivot.y - 0.5f)};
        x += w;
    }
    if (fitWidth) self->SetSizeWithCurrentAnchors(true, x + padding.y);
}

}  // namespace engine
