// Rectangle layout maths, done on demand from the parents down.
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>

#include "engine/core/Device.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// The parent's rectangle in its pivot space, and its screen mapping.
using ParentSpace = AnchorSpace;

ParentSpace AnchorSpaceOf(const SceneObject* parent, bool safe);

Vec2 AnchorReference(const PixelRect& parent, const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& pivot) {
    Vec2 lo{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    Vec2 hi{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    return lo + (hi - lo) * pivot;
}

// A rectangle's own rectangle, relative to its pivot, inside its parent's
// anchor space.
PixelRect LocalRectIn(const RectTransform& rt, const ParentSpace& parent) {
    Vec2 size{parent.rect.width * (rt.anchorMax.x - rt.anchorMin.x) + rt.sizeDelta.x,
              parent.rect.height * (rt.anchorMax.y - rt.anchorMin.y) + rt.sizeDelta.y};
    return {-size.x * rt.pivot.x, -size.y * rt.pivot.y, size.x, size.y};
}

// The screen mapping of a rectangle's pivot space (not a canvas's), from
// its parent's anchor space.
void ToScreenIn(const RectTransform& rt, const ParentSpace& parent, Vec2& origin, Vec2& scale) {
    Vec2 pivotInParent = AnchorReference(parent.rect, rt.anchorMin, rt.anchorMax, rt.pivot) + rt.anchoredPosition;
    Vec3 s = rt.GetTransform().LocalScale();
    origin = parent.origin + parent.scale * pivotInParent;
    scale = parent.scale * Vec2(s.x, s.y);
}

PixelRect ScreenRectOf(const PixelRect& local, const Vec2& origin, const Vec2& scale) {
    Vec2 a = origin + scale * Vec2(local.x, local.y);
    Vec2 b = origin + scale * Vec2(local.x + local.width, local.y + local.height);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Each level asks its own parent once, so the cost grows with the depth of
// the tree, not with a power of it.
ParentSpace SpaceOf(const SceneObject* parent) {
    if (parent) {
        const Canvas* canvas = parent->GetComponent<Canvas>();
        if (auto* rt = parent->GetComponent<RectTransform>(); rt && !canvas) {
            const ParentSpace above = AnchorSpaceOf(parent->Parent(), rt->safeArea);
            ParentSpace p;
            p.rect = LocalRectIn(*rt, above);
            Vec2 origin, scale;
            ToScreenIn(*rt, above, origin, scale);
            // Screen mapping of the parent's own pivot space.
            const PixelRect screen = ScreenRectOf(p.rect, origin, scale);
            p.origin = {screen.x - p.rect.x * scale.x, screen.y - p.rect.y * scale.y};
            p.scale = scale;
            return p;
        }
        if (canvas) {
            Vec2 size = canvas->Size();
            float f = canvas->ScaleFactor();
            return {{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y},
                    {Screen::width() * 0.5f, Screen::height() * 0.5f},
                    {f, f}};
        }
    }
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {{-w * 0.5f, -h * 0.5f, w, h}, {w * 0.5f, h * 0.5f}, {1, 1}};
}

// The screen's safe area in screen pixels, bottom-left origin.
PixelRect SafeScreenRect() {
    const ScreenInsets in = Device::SafeAreaInsets();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {in.left, in.bottom, w - in.left - in.right, h - in.top - in.bottom};
}

// The rectangle a child's anchors refer to: its parent's, or with `safe`
// the part of it inside the safe area (the whole of it when the two do not
// meet, so a child never collapses to nothing).
ParentSpace AnchorSpaceOf(const SceneObject* parent, bool safe) {
    ParentSpace p = SpaceOf(parent);
    if (!safe || p.scale.x == 0 || p.scale.y == 0) return p;
    const PixelRect s = SafeScreenRect();
    // Safe corners in the parent's pivot space; a mirrored parent swaps them.
    float x0 = (s.x - p.origin.x) / p.scale.x, x1 = (s.x + s.width - p.origin.x) / p.scale.x;
    float y0 = (s.y - p.origin.y) / p.scale.y, y1 = (s.y + s.height - p.origin.y) / p.scale.y;
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    const float left = std::max(p.rect.x, x0), right = std::min(p.rect.x + p.rect.width, x1);
    const float bottom = std::max(p.rect.y, y0), top = std::min(p.rect.y + p.rect.height, y1);
    if (right > left && top > bottom) p.rect = {left, bottom, right - left, top - bottom};
    return p;
}

}  // namespace

void RectTransform::DeclareFields(FieldTable<RectTransform>& f) {
    f.Field("anchorMin", &RectTransform::anchorMin).Field("anchorMax", &RectTransform::anchorMax);
    f.Field("pivot", &RectTransform::pivot).Field("anchoredPosition", &RectTransform::anchoredPosition);
    f.Field("sizeDelta", &RectTransform::sizeDelta).Field("safeArea", &RectTransform::safeArea);
}

RectTransform* RectTransform::ParentRect() const {
    SceneObject* p = GetSceneObject().Parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const { return GetSceneObject().GetComponentInParent<Canvas>(); }

PixelRect RectTransform::LocalRect() const {
    return LocalRectIn(*this, AnchorSpaceOf(GetSceneObject().Parent(), safeArea));
}

void RectTransform::ToScreen(Vec2& origin, Vec2& scale) const {
    const SceneObject& self = GetSceneObject();
    if (self.GetComponent<Canvas>()) {
        ParentSpace canvasSpace = SpaceOf(&self);
        origin = canvasSpace.origin;
        scale = canvasSpace.scale;
        return;
    }
    ToScreenIn(*this, AnchorSpaceOf(self.Parent(), safeArea), origin, scale);
}

Vec2 RectTransform::ScreenScale() const {
    Vec2 origin, scale;
    ToScreen(origin, scale);
    return scale;
}

PixelRect RectTransform::ScreenRect() const {
    const SceneObject& self = GetSceneObject();
    if (self.GetComponent<Canvas>()) {
        const ParentSpace canvasSpace = SpaceOf(&self);
        return ScreenRectOf(canvasSpace.rect, canvasSpace.origin, canvasSpace.scale);
    }
    const ParentSpace parent = AnchorSpaceOf(self.Parent(), safeArea);
    Vec2 origin, scale;
    ToScreenIn(*this, parent, origin, scale);
    return ScreenRectOf(LocalRectIn(*this, parent), origin, scale);
}

Vec2 RectTransform::ScreenPosition() const {
    Vec2 origin, scale;
    ToScreen(origin, scale);
    return origin;
}

AnchorSpace RectTransform::AnchorSpaceOnScreen() const { return AnchorSpaceOf(GetSceneObject().Parent(), safeArea); }

void RectTransform::SetScreenPosition(const Vec2& screen) { SetScreenPosition(screen, AnchorSpaceOnScreen()); }

void RectTransform::SetScreenPosition(const Vec2& screen, const AnchorSpace& parent) {
    if (parent.scale.x == 0 || parent.scale.y == 0) return;
    Vec2 pivotInParent = (screen - parent.origin) / parent.scale;
    anchoredPosition = pivotInParent - AnchorReference(parent.rect, anchorMin, anchorMax, pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    ParentSpace parent = AnchorSpaceOf(GetSceneObject().Parent(), safeArea);
    if (horizontal) {
        sizeDelta.x = size - parent.rect.width * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - parent.rect.height * (anchorMax.y - anchorMin.y);
    }
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vec2& screen, Vec2& local) {
    Vec2 scale = rect.ScreenScale();
    if (scale.x == 0 || scale.y == 0) return false;
    local = (screen - rect.ScreenPosition()) / scale;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vec2& screen) {
    return rect.ScreenRect().Contains(screen);
}

}  // namespace engine
