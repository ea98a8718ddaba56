// The desktop frame loop.
#include "app/DesktopRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/AdOverlay.h"
#include "app/AdsVerbs.h"
#include "app/AutopilotRun.h"
#include "app/FocusPause.h"
#include "app/ScriptDriver.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/sdl/PngFile.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/components/Gizmos.h"
#include "engine/render/components/SceneRenderer.h"
#include "engine/storage/FileSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/render/UiRenderer.h"

namespace app {
namespace {

// Keyboard and gamepad both steer; the stronger of the two wins per axis.
struct Steering {
    bool left = false, right = false, up = false, down = false;
    float stickX = 0, stickY = 0;
    void Apply() const {
        float kx = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
        float ky = (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
        float x = std::abs(stickX) > std::abs(kx) ? stickX : kx;
        float y = std::abs(stickY) > std::abs(ky) ? -stickY : ky;
        engine::Input::SetMoveAxes(x, y);
    }
};

struct Loop {
    engine::SdlWindow& window;
    engine::Renderer& renderer;
    engine::SceneRenderer scene;
    engine::UiRenderer ui;
    AdOverlay ads;
    Steering steering;
    std::vector<engine::PlatformEvent> events;
    FocusPause pause;
    bool quit = false;

    Loop(engine::SdlWindow& w, engine::Renderer& r) : window(w), renderer(r), scene(r), ui(r) {
        scene.drawUi = [this](engine::Renderer&, bool behindWorld) {
            if (engine::Scene* s = engine::SceneManager::ActiveScene()) ui.Draw(*s, behindWorld);
        };
        ui.overlay = [this](engine::UiPainter& p, engine::TextLayout& t) {
            ads.Draw(p, t, window.DrawableWidth(), window.DrawableHeight(), engine::Time::time());
        };
    }

    void HandleEvents() {
        events.clear();
        window.PollEvents(events);
        const float h = static_cast<float>(window.DrawableHeight());
        for (const engine::PlatformEvent& e : events) {
            using T = engine::PlatformEventType;
            switch (e.type) {
                case T::PointerDown:
                case T::PointerMove:
                case T::PointerUp: {
                    engine::PointerAction a = e.type == T::PointerDown ? engine::PointerAction::Down
                                              : e.type == T::PointerMove ? engine::PointerAction::Move
                                                                          : engine::PointerAction::Up;
                    // The game's screen points start at the bottom left; an ad
                    // on screen takes the taps first.
                    engine::PointerInput in{e.pointerId, a, {e.x, h - e.y}};
                    if (!ads.HandlePointer(in, window.DrawableWidth(), window.DrawableHeight())) engine::EventSystem::Feed(in);
                    break;
                }
                case T::KeyDown:
                case T::KeyUp: {
                    bool down = e.type == T::KeyDown;
                    switch (e.key) {
                        case engine::Key::Left:
                        case engine::Key::A: steering.left = down; break;
                        case engine::Key::Right:
                        case engine::Key::D: steering.right = down; break;
                        case engine::Key::Up:
                        case engine::Key::W: steering.up = down; break;
                        case engine::Key::Down:
                        case engine::Key::S: steering.down = down; break;
                        case engine::Key::Escape:
                        case engine::Key::Back:
                            if (down) engine::Input::PressBack();
                            break;
                        default: break;
                    }
                    break;
                }
                case T::StickMoved:
                    steering.stickX = e.x;
                    steering.stickY = e.y;
                    break;
                case T::FocusLost:
                case T::Minimised:
                case T::FocusGained:
                case T::Restored: pause.Handle(e); break;
                case T::Resized: engine::Screen::SetSize(e.width, e.height); break;
                case T::Quit: quit = true; break;
            }
        }
        steering.Apply();
    }

    void Draw() {
        if (engine::Scene* s = engine::SceneManager::ActiveScene()) {
            scene.Draw(*s, window.DrawableWidth(), window.DrawableHeight(), engine::Time::time());
        }
    }

    bool Screenshot(const std::string& file) {
        engine::ImageRgba image;
        if (!window.ReadPixels(image)) return false;
        std::filesystem::path p(file);
        if (p.has_parent_path()) engine::FileSystem::CreateDirectories(p.parent_path().string());
        bool ok = engine::PngFile::Write(file, image);
        engine::Debug::Log((ok ? "screenshot " : "screenshot failed ") + file);
        return ok;
    }
};

}  // namespace

int RunWindowed(const Options& options) {
    // --- window and renderer -----------------------------------------------
    bool offscreen = options.offscreen || !options.screenshot.empty() || !options.shotsDir.empty();
    engine::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.offscreen = offscreen;
    settings.vsync = !offscreen;
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::Open(settings);
    if (!window) return -1;
    engine::Renderer renderer;
    if (!renderer.Initialise()) return -1;
    engine::Screen::SetSize(window->DrawableWidth(), window->DrawableHeight());
    engine::AudioOutput::Open(window->IsOffscreen() ? engine::AudioDevice::Output::Silent : engine::AudioDevice::Output::Default);
    Loop loop(*window, renderer);
    engine::Gizmos::SetEnabled(options.gizmos);
    const bool scripted = !options.script.empty() || window->IsOffscreen();
    driver::ScriptDriver d;
    if (scripted) driver::AddAdsVerbs(d);

    const std::string first = options.scene.empty() ? "Boot" : options.scene;
    engine::SceneManager::LoadScene(first);
    if (engine::SceneManager::ActiveSceneName() != first) {
        std::fprintf(stderr, "broadside: cannot load scene '%s'\n", first.c_str());
        return 2;
    }
    int code = 0;

    // --- scripted or offscreen runs: a fixed frame time ----------------------
    AutopilotRun pilot(options.seed);
    if (scripted) {
        d.afterFrame = [&] {
            if (options.autopilot) pilot.Tick();
            loop.HandleEvents();
            loop.Draw();
            window->Swap();
        };
        d.screenshot = [&](const std::string& file) {
            loop.Draw();
            return loop.Screenshot(file);
        };
        std::string script;
        if (!options.script.empty()) {
            script = engine::FileSystem::ReadText(options.script).value_or("");
        } else if (!options.screenshot.empty()) {
            char line[64];
            std::snprintf(line, sizeof line, "wait %g\n", static_cast<double>(options.after));
            script = line + std::string("screenshot ") + options.screenshot + "\n";
        } else {
            float total = options.seconds > 0 ? options.seconds : 20.0f;
            const std::string dir = options.shotsDir.empty() ? "shots" : options.shotsDir;
            for (int i = 1; i <= 4; ++i) {
                char line[64];
                std::snprintf(line, sizeof line, "wait %g\n", static_cast<double>(total / 4));
                script += line + std::string("screenshot ") + dir + "/shot-" + std::to_string(i) + ".png\n";
            }
        }
        if (options.autopilot) pilot.Tick();
        driver::StepResult r = d.Run(script, options.script.empty() ? "offscreen" : options.script);
        if (!r.ok) {
            std::fprintf(stderr, "broadside: %s\n", r.message.c_str());
            code = 1;
        }
        if (options.autopilot) std::printf("%s\n", pilot.Summary().c_str());
        return code;
    }

    // --- interactive: real time, clamped so a stall is not a leap ------------
    auto last = std::chrono::steady_clock::now();
    while (!loop.quit && !engine::Input::QuitRequested()) {
        loop.HandleEvents();
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        loop.pause.Advance(std::min(dt, 0.1f));
        if (options.autopilot) pilot.Tick();
        loop.Draw();
        window->Swap();
    }
    return code;
}

}  // namespace app
