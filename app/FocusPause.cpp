// Pausing the game clock and the sound together.
#include "app/FocusPause.h"

#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"

namespace app {

bool FocusPause::Handle(const engine::PlatformEvent& e) {
    using T = engine::PlatformEventType;
    switch (e.type) {
        case T::FocusLost:
        case T::Minimised: SetPaused(true); return true;
        case T::FocusGained:
        case T::Restored: SetPaused(false); return true;
        default: return false;
    }
}

void FocusPause::SetPaused(bool on) {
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
