// Pausing the game clock and the sound together.
#include "app/FocusPause.h"

#include "engine/audio/AudioOutput.h"
#include "engine/core/AppLifecycle.h"
#include "engine/core/Engine.h"

namespace app {

bool FocusPause::Handle(const engine::PlatformEvent& e) {
    using T = engine::PlatformEventType;
    switch (e.type) {
        case T::FocusLost:
        case T::Minimised: background_ = true; break;
        // Coming back in any way brings the whole window back.
        case T::FocusGained:
        case T::Restored: background_ = false; break;
        case T::Portrait: portrait_ = true; break;
        case T::Landscape: portrait_ = false; break;
        default: return false;
    }
    Update();
    return true;
}

void FocusPause::SetPaused(bool on) {
    background_ = on;
    Update();
}

void FocusPause::Update() {
    // The game hears of the background at once, so what it opens for the
    // player's return is there on the first frame back. A phone held
    // upright is as far from the battle as one in a pocket.
    engine::AppLifecycle::SetInBackground(background_ || portrait_);
    const bool on = background_ || portrait_;
    if (paused_ == on) return;
    paused_ = on;
    if (on) {
        engine::AudioOutput::Device().PauseAll();
    } else {
        engine::AudioOutput::Device().ResumeAll();
    }
}

bool FocusPause::Advance(float dt) {
    if (paused_) return false;
    engine::Engine::Frame(dt);
    return true;
}

}  // namespace app
