// A button: click listeners (and click bindings from data), an interactable
// switch, and a pressed state the drawing shows.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameEvent.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    GameEvent onClick;
    bool interactable = true;
    // Tints multiplied into the button's graphics.
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.7f};

    static void DeclareFields(FieldTable<Button>& f) {
        f.Field("onClick", &Button::onClick).Field("interactable", &Button::interactable);
        f.Field("pressedTint", &Button::pressedTint).Field("disabledTint", &Button::disabledTint);
        f.Method("Press", &Button::Press);
    }

    bool IsPressed() const { return pressed_; }
    // The tint the button's graphics are drawn with now.
    Color CurrentTint() const;
    // What a tap does, for code that presses buttons (the script driver).
    void Press();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace engine
