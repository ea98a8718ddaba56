// The note a screen shows when a change of the player's progress could not
// be saved (a full device, say). The screen has already gone back to what
// the save holds; the note says so until its OK (or the back button) closes
// it. One per scene: the harbour, its shop and the battle share it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

class TipsNotSaved : public engine::Behaviour {
public:
    // The note of the loaded scene; null when it has none.
    static inline engine::Ref<TipsNotSaved> Instance;

    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Button> okButton;

    static void DeclareFields(engine::FieldTable<TipsNotSaved>& f) {
        f.Field("panel", &TipsNotSaved::panel).Field("okButton", &TipsNotSaved::okButton);
        f.Method("OKButton", &TipsNotSaved::OKButton);
    }

    void Awake() override;
    void Start() override;

    // Shows the scene's note; only logs when the scene has none.
    static void Show();
    void OKButton();
};
