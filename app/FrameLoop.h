// The game's frame loop on a real screen, the same on desktop and web:
// window events become input, focus and orientation pause the game, the
// engine runs a frame and the scene, its UI and the house ads are drawn.
// Only who calls Tick differs: a blocking loop on desktop, the browser's
// animation frames on the web.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/AdOverlay.h"
#include "app/FocusPause.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/Window.h"
#include "engine/render/FramePacer.h"
#include "engine/render/components/SceneRenderer.h"
#include "engine/ui/render/UiRenderer.h"

namespace engine {
class Renderer;
}

namespace app {

// Keyboard and gamepad both steer; the stronger of the two wins per axis.
struct Steering {
    bool left = false, right = false, up = false, down = false;
    float stickX = 0, stickY = 0;
    void Apply() const;
};

class FrameLoop {
public:
    FrameLoop(engine::Window& window, engine::Renderer& renderer);

    // Turns the window's pending events into input, pause and quit.
    void HandleEvents();
    // One engine frame of `dt` seconds (unless paused), then Present.
    void Tick(float dt);
    void Draw();
    // Draws and shows the frame, once at most one earlier one is still with
    // the GPU where the platform waits for it.
    void Present();
    bool Screenshot(const std::string& file);

    // Runs after each engine frame that ran (the autopilot steers here).
    std::function<void()> afterFrame;

    bool QuitRequested() const { return quit_; }
    bool Paused() const { return pause_.Paused(); }
    FocusPause& Pause() { return pause_; }
    const AdOverlay& Ads() const { return ads_; }
    // Whether a GL context is there to draw with.
    bool CanDraw() const { return !contextLost_; }

private:
    void HandlePointer(const engine::PlatformEvent& e);
    void HandleKey(const engine::PlatformEvent& e);

    engine::Window& window_;
    engine::Renderer& renderer_;
    engine::SceneRenderer scene_;
    engine::UiRenderer ui_;
    AdOverlay ads_;
    Steering steering_;
    std::vector<engine::PlatformEvent> events_;
    FocusPause pause_;
    engine::FramePacer pacer_{2};
    bool quit_ = false;
    bool contextLost_ = false;
};

}  // namespace app
