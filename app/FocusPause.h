// The game holds still while nobody can play it: its window or page in the
// background, or a phone turned upright. Any of these pauses every sound and
// stops the game clock; when the last one clears, both resume. Going to the
// background is also told to the engine (AppLifecycle), where the game sees
// it. The frame loop feeds it window events and lets it run the engine's
// frames.
#pragma once

#include "engine/platform/PlatformEvent.h"

namespace app {

class FocusPause {
public:
    // Focus, minimise, page and orientation events; true when `e` was one.
    bool Handle(const engine::PlatformEvent& e);
    void SetPaused(bool on);
    bool Paused() const { return paused_; }
    // Runs one engine frame of `dt` seconds unless paused; whether it ran.
    bool Advance(float dt);

private:
    void Update();

    bool background_ = false;
    bool portrait_ = false;
    bool paused_ = false;
};

}  // namespace app
