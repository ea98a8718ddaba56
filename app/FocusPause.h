// The game holds still while its window is in the background: losing focus
// or being minimised pauses every sound and stops the game clock; coming
// back resumes both. The desktop loop feeds it window events and lets it
// run the engine's frames.
#pragma once

#include "engine/platform/PlatformEvent.h"

namespace app {

class FocusPause {
public:
    // Focus and minimise events pause or resume; true when `e` was one.
    bool Handle(const engine::PlatformEvent& e);
    void SetPaused(bool on);
    bool Paused() const { return paused_; }
    // Runs one engine frame of `dt` seconds unless paused; whether it ran.
    bool Advance(float dt);

private:
    bool paused_ = false;
};

}  // namespace app
