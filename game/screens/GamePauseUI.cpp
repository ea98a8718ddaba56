// Pausing and resuming the battle, and its pause panel's buttons.
#include "game/screens/GamePauseUI.h"

#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Text.h"
#include "game/screens/GameUIManger.h"
#include "game/screens/Haptics.h"
#include "game/screens/MusicAndSoundController.h"

namespace {

// Drives the pause through one flag, isPaused, which Open sets and ResumeButton or OnDestroy
// clears together with the engine clock. Awake wires the buttons and a background listener; both
// ways in meet in Open, and LateUpdate completes the pause in the same frame by holding sounds
// started meanwhile. The switches change the sound controller or Haptics, and ResetMusicAndSoundUI
// then redraws them from the state those report. YesButton hands the leaving to the HUD's
// HomeButton, which credits the gold and lets the waiting scene in.
MusicAndSoundController* Sound() { return MusicAndSoundController::Instance; }

void Click() {
    if (MusicAndSoundController* sound = Sound()) sound->PlayClickButtonSound();
}

void SetShown(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetShown(engine::Behaviour* component, bool shown) {
    if (component) component->GetSceneObject().SetActive(shown);
}

// The listener keeps the raw GamePauseUI pointer, so it must not fire once that component is gone.
// A button missing from the scene is logged and skipped, and the others still work.
void Bind(engine::Button* button, const char* name, GamePauseUI* pause, void (GamePauseUI::*handler)()) {
    if (button) {
        button->onClick.AddListener([pause, handler] { (pause->*handler)(); });
    } else {
        engine::Debug::Log(std::string("pause: ") + name + " is not set; it does nothing");
    }
}

}  // namespace

void GamePauseUI::DeclareFields(engine::FieldTable<GamePauseUI>& f) {
    f.Field("pauseButton", &GamePauseUI::pauseButton)
        .Field("pausePanel", &GamePauseUI::pausePanel)
        .Field("pauseCard", &GamePauseUI::pauseCard)
        .Field("resumeButton", &GamePauseUI::resumeButton)
        .Field("homeButton", &GamePauseUI::homeButton)
        .Field("musicOnButton", &GamePauseUI::musicOnButton)
        .Field("musicOffButton", &GamePauseUI::musicOffButton)
        .Field("soundOnButton", &GamePauseUI::soundOnButton)
        .Field("soundOffButton", &GamePauseUI::soundOffButton)
        .Field("vibrationOnButton", &GamePauseUI::vibrationOnButton)
        .Field("vibrationOffButton", &GamePauseUI::vibrationOffButton)
        .Field("confirmPanel", &GamePauseUI::confirmPanel)
        .Field("yesButton", &GamePauseUI::yesButton)
        .Field("noButton", &GamePauseUI::noButton)
        .Field("isPaused", &GamePauseUI::isPaused);
    f.Method("OpenPause", &GamePauseUI::OpenPause)
        .Method("ResumeButton", &GamePauseUI::ResumeButton)
        .Method("NoButton", &GamePauseUI::NoButton);
}

void GamePauseUI::Awake() {
    saveXmlPath = engine::DataFolder::Path() + "/SaveData.xml";
    // Bound at once: the app may go to the background before the first frame.
    Bind(pauseButton, "pauseButton", this, &GamePauseUI::OpenPause);
    Bind(resumeButton, "resumeButton", this, &GamePauseUI::ResumeButton);
    Bind(homeButton, "homeButton", this, &GamePauseUI::HomeButton);
    Bind(yesButton, "yesButton", this, &GamePauseUI::YesButton);
    Bind(noButton, "noButton", this, &GamePauseUI::NoButton);
    Bind(musicOnButton, "musicOnButton", this, &GamePauseUI::MusicOn_OffButton);
    Bind(musicOffButton, "musicOffButton", this, &GamePauseUI::MusicOn_OffButton);
    Bind(soundOnButton, "soundOnButton", this, &GamePauseUI::SoundOn_OffButton);
    Bind(soundOffButton, "soundOffButton", this, &GamePauseUI::SoundOn_OffButton);
    Bind(vibrationOnButton, "vibrationOnButton", this, &GamePauseUI::VibrationOn_OffButton);
    Bind(vibrationOffButton, "vibrationOffButton", this, &GamePauseUI::VibrationOn_OffButton);
    SetShown(pausePanel.Get(), false);
    // Called away mid-battle, the player comes back to the pause panel
    // rather than to a fight that went on without them.
    backgroundListener_ = engine::AppLifecycle::AddBackgroundListener([this] { Open(false); });
}

void GamePauseUI::OnDestroy() {
    // The listener captured this component, so it has to go before the component does; a later
    // background event would otherwise call Open on a destroyed object.
    engine::AppLifecycle::RemoveBackgroundListener(backgroundListener_);
    // Leaving the battle from the panel must not leave the next scene paused;
    // the held sounds go with their sources.
    if (isPaused) engine::Time::SetPaused(false);
    isPaused = false;
}

// Two cases block a new pause: YesButton has already started the leaving, or the result screen is
// up. Without a HUD only the first can apply.
bool GamePauseUI::RunIsOver() const {
    const GameUIManger* hud = GameUIManger::Instance.Get();
    return leaving_ || (hud && hud->resultUI && hud->resultUI->ActiveSelf());
}

void GamePauseUI::OpenPause() { Open(true); }

void GamePauseUI::Open(bool withSound) {
    // A second request while paused changes nothing, so going to the background with the panel
    // open neither replays the opening sound nor leaves the confirm step.
    if (isPaused || RunIsOver()) return;
    isPaused = true;
    engine::Time::SetPaused(true);
    engine::AudioOutput::Device().HoldPlaying();
    ResetMusicAndSoundUI();
    // Puts the panel back on its card, since it may last have been closed with the confirm step
    // showing.
    SetShown(confirmPanel.Get(), false);
    SetShown(pauseCard.Get(), true);
    SetShown(pausePanel.Get(), true);
    engine::Debug::Log("pause: the battle is paused");
    // The sound is only noted here. Played now, it would be caught by the HoldPlaying call in this
    // frame's LateUpdate.
    openSoundPending_ = withSound;
}

void GamePauseUI::LateUpdate() {
    if (!isPaused) return;
    // Hold first, then play: the opening sound starts after the hold and so is heard while the
    // battle's sounds are still.
    engine::AudioOutput::Device().HoldPlaying();
    if (openSoundPending_) {
        if (MusicAndSoundController* sound = Sound()) sound->PlayerOpenTipsSound();
    }
    openSoundPending_ = false;
}

void GamePauseUI::ResumeButton() {
    if (!isPaused) return;
    SetShown(pausePanel.Get(), false);
    isPaused = false;
    // Drops an opening sound that LateUpdate has not played yet, in case the pause is opened and
    // resumed within one frame.
    openSoundPending_ = false;
    engine::Time::SetPaused(false);
    engine::AudioOutput::Device().ReleaseHeld();
    Click();
    engine::Debug::Log("pause: the battle goes on");
}

void GamePauseUI::HomeButton() {
    Click();
    SetShown(pauseCard.Get(), false);
    SetShown(confirmPanel.Get(), true);
}

void GamePauseUI::NoButton() {
    Click();
    SetShown(confirmPanel.Get(), false);
    SetShown(pauseCard.Get(), true);
}

void GamePauseUI::YesButton() {
    GameUIManger* hud = GameUIManger::Instance.Get();
    if (!hud || leaving_) return;
    // The result screen's home credits the number its gold label shows; a
    // run left early shows the gold collected so far.
    if (hud->resultgoldNumber_Text && hud->gameGoldNumber_Text) {
        hud->resultgoldNumber_Text->text = hud->gameGoldNumber_Text->text;
    }
    // HomeButton returns early when the gold cannot be saved, and allowSceneActivation is then
    // still false. leaving_ therefore stays false as well, and the panel remains usable for
    // another try.
    hud->HomeButton();
    // Home may stay (no loading screen waiting); then Yes may be tried again.
    leaving_ = hud->async && hud->async->allowSceneActivation;
}

void GamePauseUI::ResetMusicAndSoundUI() {
    // The vibration switch is a preference and needs no sound controller.
    const bool vibrationOn = Haptics::VibrationOnOff();
    // Each switch is a pair of buttons of which one shows: the "on" button while the setting is
    // on, the "off" button otherwise. Both call the same toggle handler.
    SetShown(vibrationOnButton.Get(), vibrationOn);
    SetShown(vibrationOffButton.Get(), !vibrationOn);
    MusicAndSoundController* sound = Sound();
    if (!sound) {
        engine::Debug::Log("pause: no music and sound controller; the switches show their editor state");
        return;
    }
    const bool musicOn = sound->MusicOnOff();
    SetShown(musicOnButton.Get(), musicOn);
    SetShown(musicOffButton.Get(), !musicOn);
    const bool soundOn = sound->SoundOnOff();
    SetShown(soundOnButton.Get(), soundOn);
    SetShown(soundOffButton.Get(), !soundOn);
}

void GamePauseUI::MusicOn_OffButton() {
    MusicAndSoundController* sound = Sound();
    if (!sound) {
        engine::Debug::Log("pause: no music and sound controller; the music switch does nothing");
        return;
    }
    // The stored flag runs opposite to the question: 0 means music on and 1 means off. With music
    // playing, MusicOnOff() is true, so 1 is kept in the controller, written to the save, and the
    // music stops.
    if (sound->MusicOnOff()) {
        sound->musicOnOff = 1;
        shopData.UpdateSaveByXml(saveXmlPath, "MusicOnOff", "1");
        sound->StopStartGameBackgrounMusic();
    } else {
        sound->musicOnOff = 0;
        shopData.UpdateSaveByXml(saveXmlPath, "MusicOnOff", "0");
        sound->PlayStartGameBackgrounMusic();
        // Music switched on during the pause starts with the battle.
        if (isPaused) engine::AudioOutput::Device().HoldPlaying();
    }
    // Redrawn only after the controller has its new value, because the buttons are set from what
    // the controller answers.
    ResetMusicAndSoundUI();
    Click();
}

void GamePauseUI::SoundOn_OffButton() {
    MusicAndSoundController* sound = Sound();
    if (!sound) {
        engine::Debug::Log("pause: no music and sound controller; the sound switch does nothing");
        return;
    }
    // Same inverted flag as the music: sound that is on now gets 1, sound that is off gets 0. The
    // click comes last, when the controller already holds the new setting.
    const bool turnOff = sound->SoundOnOff();
    sound->soundOnOff = turnOff ? 1 : 0;
    shopData.UpdateSaveByXml(saveXmlPath, "SoundOnOff", turnOff ? "1" : "0");
    ResetMusicAndSoundUI();
    Click();
}

void GamePauseUI::VibrationOn_OffButton() {
    Haptics::SetVibrationOnOff(!Haptics::VibrationOnOff());
    ResetMusicAndSoundUI();
    Click();
}
