// Touches and keys to a stick direction.
#include "game/battle/JoyStick.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void JoyStick::ShowBase(bool shown) {
    if (joystick) joystick->GetSceneObject().SetActive(shown);
    if (joystickBackground) joystickBackground->GetSceneObject().SetActive(!shown);
}

void JoyStick::Start() {
    if (!joystick || !stick || !joystickBackground) {
        engine::Debug::Log(GetSceneObject().Path() + ": stick base, knob or resting picture not set; touches steer nothing");
    }
    ShowBase(false);
    baseRadius = joystick ? 0.5f * joystick->sizeDelta.x : 0.0f;
    axis = {0, 0};
    isDown = false;
}

void JoyStick::Update() {
    // Keys and gamepads steer only while no finger holds the stick, and
    // letting go of them lets the ship cruise on as a released stick does.
    if (dragging_) return;
    engine::Vec2 keys{engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};
    const float length = glm::length(keys);
    if (length > 0.01f) {
        axis = length > 1.0f ? keys / length : keys;
        isDown = true;
        steeringByKeys_ = true;
    } else if (steeringByKeys_) {
        isDown = false;
        steeringByKeys_ = false;
    }
    // The knob shows the deflection however it was made (keys, a gamepad,
    // the autopilot), and rests in the middle when nothing holds it.
    if (stick) stick->anchoredPosition = isDown ? axis * baseRadius : engine::Vec2(0, 0);
}

void JoyStick::OnPointerDown(engine::PointerEventData& e) {
    ShowBase(true);
    if (joystick) joystick->SetScreenPosition(e.position);
}

void JoyStick::OnDrag(engine::PointerEventData& e) {
    if (!joystick || baseRadius <= 0) return;
    engine::Vec2 p{0, 0};
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*joystick, e.position, p)) return;
    const float length = glm::length(p);
    if (length > baseRadius) p *= baseRadius / length;
    if (stick) stick->anchoredPosition = p;
    axis = p / baseRadius;
    isDown = true;
    dragging_ = true;
    steeringByKeys_ = false;
}

void JoyStick::OnEndDrag(engine::PointerEventData&) {
    ShowBase(false);
    if (stick) stick->anchoredPosition = {0, 0};
    isDown = false;
    dragging_ = false;
}

void JoyStick::OnPointerUp(engine::PointerEventData&) { ShowBase(false); }
