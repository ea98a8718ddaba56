// The battle's pause: the HUD's pause button (and the back button, and the
// app going to the background) opens a panel over the held battle with
// resume, the music, sound and vibration switches, and home behind a confirm. While it
// is open the game clock, routines, physics and the battle's sounds stand
// still; resuming picks everything up where it stood.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/AppLifecycle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/data/ShopData.h"

class GamePauseUI : public engine::Behaviour {
public:
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::SceneObject> pausePanel;
    engine::Ref<engine::SceneObject> pauseCard;
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> homeButton;
    engine::Ref<engine::Button> musicOnButton;
    engine::Ref<engine::Button> musicOffButton;
    engine::Ref<engine::Button> soundOnButton;
    engine::Ref<engine::Button> soundOffButton;
    engine::Ref<engine::Button> vibrationOnButton;
    engine::Ref<engine::Button> vibrationOffButton;
    engine::Ref<engine::SceneObject> confirmPanel;
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;
    bool isPaused = false;
    std::string saveXmlPath;
    ShopData shopData;

    static void DeclareFields(engine::FieldTable<GamePauseUI>& f);

    void Awake() override;
    // Runs in the frame the pause was asked in (the paused frames after it
    // run no LateUpdate): what that frame set sounding is held too.
    void LateUpdate() override;
    void OnDestroy() override;

    // The pause button and the back button with nothing open. Does nothing
    // once the run is over (the result screen is up) or being left.
    void OpenPause();
    void ResumeButton();
    // Home asks first; Yes leaves as the result screen's home does, with the
    // gold of the run so far.
    void HomeButton();
    void YesButton();
    void NoButton();
    void MusicOn_OffButton();
    void SoundOn_OffButton();
    void VibrationOn_OffButton();

private:
    void Open(bool withSound);
    void ResetMusicAndSoundUI();
    bool RunIsOver() const;

    engine::AppLifecycle::ListenerId backgroundListener_ = 0;
    bool leaving_ = false;
    bool openSoundPending_ = false;
};
