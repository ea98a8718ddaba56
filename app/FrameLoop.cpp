// The shared frame loop: events, a frame, the drawing.
#include "app/FrameLoop.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/image/FrameGrab.h"
#include "engine/platform/image/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileSystem.h"
#include "engine/ui/EventSystem.h"

namespace app {

// Carries window events into the game and puts each frame on screen. Tick is the interactive path:
// events, then an engine frame unless paused, then Present, which paces, draws and swaps; a
// scripted run calls HandleEvents, Present and Draw itself. Keys and stick are gathered in
// steering_ and handed to the input as one pair of axes, while pointers go to the ads before the
// game. A lost GL context sets contextLost_, which holds up both engine frames and drawing until
// the renderer is rebuilt.
void Steering::Apply() const {
    float kx = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    float ky = (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
    // The larger push wins and a tie goes to the keys: the stick at 0.3 counts alone, but a held
    // arrow (1) overrides it. Left and right together cancel to 0 and leave the stick in charge.
    float x = std::abs(stickX) > std::abs(kx) ? stickX : kx;
    // The stick's y grows downwards while the game's axis grows upwards, so -0.8 on the stick
    // becomes 0.8.
    float y = std::abs(stickY) > std::abs(ky) ? -stickY : ky;
    engine::Input::SetMoveAxes(x, y);
}

FrameLoop::FrameLoop(engine::Window& window, engine::Renderer& renderer)
    : window_(window), renderer_(renderer), scene_(renderer), ui_(renderer) {
    // Both hooks hold `this`, so the loop must stay at the same address for as long as they may be
    // called.
    scene_.drawUi = [this](engine::Renderer&, bool behindWorld) {
        if (engine::Scene* s = engine::SceneManager::ActiveScene()) ui_.Draw(*s, behindWorld);
    };
    ui_.overlay = [this](engine::UiPainter& p, engine::TextLayout& t) {
        ads_.Draw(p, t, window_.DrawableWidth(), window_.DrawableHeight(), engine::Time::time());
    };
}

void FrameLoop::HandlePointer(const engine::PlatformEvent& e) {
    using T = engine::PlatformEventType;
    engine::PointerAction a = e.type == T::PointerDown   ? engine::PointerAction::Down
                              : e.type == T::PointerMove ? engine::PointerAction::Move
                                                         : engine::PointerAction::Up;
    // The game's screen points start at the bottom left; an ad on screen
    // takes the taps first.
    const float h = static_cast<float>(window_.DrawableHeight());
    // On a screen 720 high a touch 100 from the top becomes y = 620. AdOverlay turns it back for
    // its own rectangles.
    engine::PointerInput in{e.pointerId, a, {e.x, h - e.y}};
    if (!ads_.HandlePointer(in, window_.DrawableWidth(), window_.DrawableHeight())) engine::EventSystem::Feed(in);
}

void FrameLoop::HandleKey(const engine::PlatformEvent& e) {
    const bool down = e.type == engine::PlatformEventType::KeyDown;
    switch (e.key) {
        case engine::Key::Left:
        case engine::Key::A: steering_.left = down; break;
        case engine::Key::Right:
        case engine::Key::D: steering_.right = down; break;
        case engine::Key::Up:
        case engine::Key::W: steering_.up = down; break;
        case engine::Key::Down:
        case engine::Key::S: steering_.down = down; break;
        case engine::Key::Escape:
        case engine::Key::Back:
            // Only the press counts, or one tap of the key would go back twice.
            if (down) engine::Input::PressBack();
            break;
        default: break;
    }
}

void FrameLoop::HandleEvents() {
    events_.clear();
    window_.PollEvents(events_);
    for (const engine::PlatformEvent& e : events_) {
        using T = engine::PlatformEventType;
        switch (e.type) {
            case T::PointerDown:
            case T::PointerMove:
            case T::PointerUp: HandlePointer(e); break;
            case T::KeyDown:
            case T::KeyUp: HandleKey(e); break;
            case T::StickMoved:
                steering_.stickX = e.x;
                steering_.stickY = e.y;
                break;
            case T::FocusLost:
            case T::Minimised:
            case T::FocusGained:
            case T::Restored:
            case T::Portrait:
            case T::Landscape: pause_.Handle(e); break;
            case T::ContextLost:
                engine::Debug::Log("FrameLoop: the GL context was lost; drawing stops until it returns");
                renderer_.ContextLost();
                pacer_.Forget();
                // Set for Tick, Present and Draw, which all return early while it holds.
                contextLost_ = true;
                break;
            case T::ContextRestored:
                // If the rebuild fails the flag stays set and drawing remains stopped.
                contextLost_ = !renderer_.ContextRestored();
                engine::Debug::Log(contextLost_ ? "FrameLoop: the GL context came back but could not be rebuilt"
                                                : "FrameLoop: the GL context is back; meshes, textures and shaders rebuilt");
                break;
            case T::Resized: engine::Screen::SetSize(e.width, e.height); break;
            case T::Quit: quit_ = true; break;
        }
    }
    // Applied once after the whole batch, so the frame sees the final state of keys and stick, and
    // a held key keeps steering on frames without events.
    steering_.Apply();
}

void FrameLoop::Tick(float dt) {
    // Runs even while paused or without a context, since the events that end either state arrive
    // here.
    HandleEvents();
    // Without a context nothing new could be given to the renderer, so the
    // battle waits for it as it waits for a hidden page.
    if (contextLost_) return;
    // A paused game skips the frame and the hook but is still presented, so the window keeps its
    // picture.
    if (pause_.Advance(dt) && afterFrame) afterFrame();
    Present();
}

void FrameLoop::Present() {
    if (contextLost_) return;
    const bool paced = window_.MayWaitForGpu();
    // Room is waited for before drawing and the frame reported after the swap; both depend on the
    // same answer from the window, so the pacer is used for neither or both.
    if (paced) pacer_.WaitForRoom();
    Draw();
    window_.Swap();
    if (paced) pacer_.Queued();
}

void FrameLoop::Draw() {
    if (contextLost_) return;
    if (engine::Scene* s = engine::SceneManager::ActiveScene()) {
        scene_.Draw(*s, window_.DrawableWidth(), window_.DrawableHeight(), engine::Time::time());
    }
    // A picture asked for during the frame shows the frame just drawn.
    engine::FrameGrab::FrameDrawn(window_);
}

// Reads whatever was drawn last, so callers draw first, as the script's screenshot hook does.
bool FrameLoop::Screenshot(const std::string& file) {
    engine::ImageRgba image;
    if (!window_.ReadPixels(image)) return false;
    std::filesystem::path p(file);
    // "shots/shot-1.png" needs its folder made; a bare file name has no parent to create.
    if (p.has_parent_path()) engine::FileSystem::CreateDirectories(p.parent_path().string());
    bool ok = engine::PngFile::Write(file, image);
    engine::Debug::Log((ok ? "screenshot " : "screenshot failed ") + file);
    return ok;
}

}  // namespace app
