// Row layout.
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Places the active children in a row with a running cursor `x`, measured from the left edge, or
// from the right edge when `fromRight` is set. Each child's anchors are overwritten with that edge
// at mid height, and its position is then worked out from its size and pivot. Children without a
// rectangle take no room.
void HorizontalLayoutGroup::LayoutNow() {
    auto* self = GetSceneObject().GetComponent<RectTransform>();
    if (!self) return;
    float x = fromRight ? padding.y : padding.x;
    if (centre && !fromRight) {
        // Only the children shown take room, so a row loses its gaps when
        // one of them is switched off.
        float total = 0;
        int shown = 0;
        for (Transform* child : GetTransform().Children()) {
            auto* rt = child->Owner().ActiveSelf() ? child->Owner().GetComponent<RectTransform>() : nullptr;
            if (!rt) continue;
            total += rt->sizeDelta.x;
            ++shown;
        }
        if (shown > 1) total += spacing * static_cast<float>(shown - 1);
        // A width of 500 with three children of 100 and spacing 10 gives a total of 320, so the
        // row starts at 90.
        x = (self->Size().x - total) * 0.5f;
    }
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
        // Cancels the pivot's effect, so children of different pivots line up by their middles:
        // height 40 with pivot 0 gives -20.
        const float y = verticalOffset + rt->sizeDelta.y * (rt->pivot.y - 0.5f);
        if (fromRight) {
            rt->anchorMin = rt->anchorMax = {1, 0.5f};
            rt->anchoredPosition = {-(x + w * (1 - rt->pivot.x)), y};
        } else {
            rt->anchorMin = rt->anchorMax = {0, 0.5f};
            // With the cursor at 20, a child 100 wide with pivot 0.5 is placed at 70, and the
            // cursor moves on to 120.
            rt->anchoredPosition = {x + w * rt->pivot.x, y};
        }
        x += w;
    }
    // The cursor began with one side's padding, so the other side's is added here.
    if (fitWidth) self->SetSizeWithCurrentAnchors(true, x + (fromRight ? padding.x : padding.y));
}

}  // namespace engine
