// Showing and closing the could-not-save note.
#include "game/screens/TipsNotSaved.h"

#include "engine/core/Log.h"
#include "game/screens/MusicAndSoundController.h"

// Show is static and finds the scene's note through Instance, which is set here as the panel is
// hidden. Show then turns the panel on and OKButton turns it off, each with a sound if the scene
// has a sound controller.
void TipsNotSaved::Awake() {
    Instance = this;
    if (engine::SceneObject* p = panel.Get()) p->SetActive(false);
}

void TipsNotSaved::Start() {
    if (engine::Button* ok = okButton.Get()) {
        ok->onClick.AddListener([this] { OKButton(); });
    } else {
        engine::Debug::Log("could-not-save note: okButton is not set; the note closes only by the back button");
    }
}

void TipsNotSaved::Show() {
    TipsNotSaved* note = Instance.Get();
    // A missing note and a note whose panel is unset both come out null, so one check covers both.
    engine::SceneObject* p = note ? note->panel.Get() : nullptr;
    if (!p) {
        engine::Debug::Log("could-not-save note: this scene has none to show");
        return;
    }
    p->SetActive(true);
    if (MusicAndSoundController* sound = MusicAndSoundController::Instance.Get()) sound->PlayerOpenTipsSound();
}

void TipsNotSaved::OKButton() {
    if (MusicAndSoundController* sound = MusicAndSoundController::Instance.Get()) sound->PlayClickButtonSound();
    if (engine::SceneObject* p = panel.Get()) p->SetActive(false);
}
