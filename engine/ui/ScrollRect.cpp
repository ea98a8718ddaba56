// Scrolling with inertia and a spring at the ends.
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// Turns pointer drags into changes of the content's anchoredPosition and keeps the content moving
// after release. OnBeginDrag stores where content and pointer started, OnDrag places the content
// from those two starts, and LateUpdate measures the speed while dragging_ is set, then glides or
// springs once OnEndDrag clears it. OnDrag and LateUpdate both ask Overshoot how far the content
// lies past its ends. Pointer positions arrive in screen pixels and are converted to content units
// before they touch anchoredPosition.
void ScrollRect::DeclareFields(FieldTable<ScrollRect>& f) {
    f.Field("content", &ScrollRect::content).Field("viewport", &ScrollRect::viewport);
    f.Field("horizontal", &ScrollRect::horizontal).Field("vertical", &ScrollRect::vertical);
    f.Field("inertia", &ScrollRect::inertia).Field("decelerationRate", &ScrollRect::decelerationRate);
    f.Field("elasticity", &ScrollRect::elasticity).Field("elastic", &ScrollRect::elastic);
    f.Field("onBeginDrag", &ScrollRect::onBeginDrag).Field("onEndDrag", &ScrollRect::onEndDrag);
}

// Divides by the parent's screen scale because anchoredPosition is measured in the parent's units:
// at scale 2, a 50 pixel drag moves the content 25. An axis with zero scale yields no movement
// instead of a division by zero.
Vec2 ScrollRect::ToContentUnits(const Vec2& screenDelta) const {
    RectTransform* c = content.Get();
    if (!c || !c->ParentRect()) return screenDelta;
    Vec2 scale = c->ParentRect()->ScreenScale();
    return {scale.x != 0 ? screenDelta.x / scale.x : 0, scale.y != 0 ? screenDelta.y / scale.y : 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content) return;
    dragging_ = true;
    velocity_ = {0, 0};
    dragStartContent_ = content->anchoredPosition;
    dragStartPointer_ = e.position;
    previousPosition_ = content->anchoredPosition;
    onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!dragging_ || !c) return;
    // Measured from the start of the drag, not from the last event, so rounding and resistance
    // don't build up.
    Vec2 delta = ToContentUnits(e.position - dragStartPointer_);
    Vec2 target = dragStartContent_;
    if (horizontal) target.x += delta.x;
    if (vertical) target.y += delta.y;
    // Past the ends the content follows the finger with growing resistance.
    if (elastic) {
        Vec2 over = Overshoot(target);
        RectTransform* view = viewport ? viewport.Get() : GetSceneObject().GetComponent<RectTransform>();
        Vec2 size = view ? view->Size() : Vec2(1000, 1000);
        for (int i = 0; i < 2; ++i) {
            if (over[i] != 0 && size[i] > 0) {
                // The result approaches the view's size but never reaches it: 100 units over in a
                // 1000 unit view gives (1 - 1/1.055) * 1000, about 52.
                float rubber = (1 - 1 / (std::abs(over[i]) * 0.55f / size[i] + 1)) * size[i] * (over[i] > 0 ? 1 : -1);
                target[i] = target[i] - over[i] + rubber;
            }
        }
    }
    c->anchoredPosition = target;
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    onEndDrag.Invoke();
}

Vec2 ScrollRect::Overshoot(const Vec2& position) const {
    RectTransform* c = content.Get();
    RectTransform* view = viewport ? viewport.Get() : GetSceneObject().GetComponent<RectTransform>();
    if (!c || !view) return {0, 0};
    // Content bounds relative to the view, with the content at `position`.
    Vec2 saved = c->anchoredPosition;
    // Moves the content for a moment so that ScreenRect measures it at `position`; the old place
    // must be restored before returning, since callers rely on this being a pure query.
    c->anchoredPosition = position;
    PixelRect cr = c->ScreenRect();
    PixelRect vr = view->ScreenRect();
    c->anchoredPosition = saved;
    Vec2 scale = c->ParentRect() ? c->ParentRect()->ScreenScale() : Vec2(1, 1);
    Vec2 over{0, 0};
    float minX = cr.x, maxX = cr.x + cr.width, minY = cr.y, maxY = cr.y + cr.height;
    if (cr.width <= vr.width) {
        over.x = (minX - vr.x);  // short content sits at the left edge
    } else if (minX > vr.x) {
        over.x = minX - vr.x;
    } else if (maxX < vr.x + vr.width) {
        over.x = maxX - (vr.x + vr.width);
    }
    if (cr.height <= vr.height) {
        // Content shorter than the view is held to the top edge.
        over.y = (maxY - (vr.y + vr.height));
    } else if (maxY < vr.y + vr.height) {
        over.y = maxY - (vr.y + vr.height);
    } else if (minY > vr.y) {
        over.y = minY - vr.y;
    }
    if (!horizontal) over.x = 0;
    if (!vertical) over.y = 0;
    return {scale.x != 0 ? over.x / scale.x : 0, scale.y != 0 ? over.y / scale.y : 0};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Time::deltaTime();
    if (dt <= 0) return;
    if (dragging_) {
        Vec2 v = (c->anchoredPosition - previousPosition_) / dt;
        // Blends in the newest speed by dt * 10, about a sixth at 60 frames a second, so one jerky
        // frame doesn't decide the glide.
        velocity_ = glm::mix(velocity_, v, std::min(1.0f, dt * 10));
        previousPosition_ = c->anchoredPosition;
        return;
    }
    Vec2 pos = c->anchoredPosition;
    Vec2 over = elastic ? Overshoot(pos) : Vec2(0, 0);
    for (int i = 0; i < 2; ++i) {
        bool axis = i == 0 ? horizontal : vertical;
        if (!axis) {
            velocity_[i] = 0;
            continue;
        }
        if (over[i] != 0) {
            // Critically damped pull back inside.
            float k = elasticity > 0 ? std::min(1.0f, dt / elasticity) : 1.0f;
            pos[i] -= over[i] * k;
            velocity_[i] = 0;
        } else if (inertia) {
            // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135 and
            // 1/60 s, about 0.967 of the speed remains each frame.
            velocity_[i] *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_[i]) < 1) velocity_[i] = 0;
            pos[i] += velocity_[i] * dt;
        } else {
            velocity_[i] = 0;
        }
    }
    c->anchoredPosition = pos;
    previousPosition_ = pos;
}

}  // namespace engine
