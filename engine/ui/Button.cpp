// Button presses.
#include "engine/ui/Button.h"

namespace engine {

// Tracks whether a pointer holds the button and turns clicks into onClick, with Press checking the
// state for pointer and code alike.
Color Button::CurrentTint() const {
    if (!interactable) return disabledTint;
    if (pressed_) return pressedTint;
    return {1, 1, 1, 1};
}

void Button::Press() {
    if (!interactable || !IsActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    if (interactable) pressed_ = true;
}

// Clears without testing `interactable`, so a button disabled while held does not stay pressed.
void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
