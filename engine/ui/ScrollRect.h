// A horizontal scroll view: dragging moves its content, a released drag
// glides on (inertia) and springs back inside the bounds (elasticity); it
// raises begin-drag and end-drag for whoever watches.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameEvent.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // default: this object's rectangle
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float elasticity = 0.1f;          // seconds to spring back
    bool elastic = true;
    GameEvent onBeginDrag;
    GameEvent onEndDrag;

    static void DeclareFields(FieldTable<ScrollRect>& f);

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(const Vec2& v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;

private:
    // How far the content is outside its bounds (0 when inside), in content units.
    Vec2 Overshoot(const Vec2& position) const;
    Vec2 ToContentUnits(const Vec2& screenDelta) const;

    bool dragging_ = false;
    Vec2 velocity_{0, 0};
    Vec2 dragStartContent_{0, 0};
    Vec2 dragStartPointer_{0, 0};
    Vec2 previousPosition_{0, 0};
};

}  // namespace engine
