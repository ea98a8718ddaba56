// The battle's on-screen stick: a touch shows the stick base under the
// finger, dragging moves the knob and sets the direction the ship reads
// every frame. The arrow keys and a gamepad stick steer the same way.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

class JoyStick : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IPointerUpHandler {
public:
    // One stick in the game, so its deflection is shared; length <= 1.
    static inline engine::Vec2 axis{0, 0};
    engine::Ref<engine::RectTransform> joystick;
    // Anchored at the centre of the base: its anchored position is the
    // knob's offset from the base's centre.
    engine::Ref<engine::RectTransform> stick;
    engine::Ref<engine::RectTransform> joystickBackground;
    bool isDown = false;
    float baseRadius = 0;

    static void DeclareFields(engine::FieldTable<JoyStick>& f) {
        f.Field("joystick", &JoyStick::joystick).Field("stick", &JoyStick::stick);
        f.Field("joystickBackground", &JoyStick::joystickBackground).Field("isDown", &JoyStick::isDown);
        f.Field("baseRadius", &JoyStick::baseRadius);
    }

    static engine::Vec2 Axis() { return axis; }
    static engine::Vec3 AxisXZ() { return {axis.x, 0, axis.y}; }

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    void ShowBase(bool shown);
    bool dragging_ = false;
    bool steeringByKeys_ = false;
};
