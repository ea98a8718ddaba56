// The desktop program: an SDL window driving the shared frame loop.
#include "app/DesktopRunner.h"

#include <chrono>
#include <cstdio>

#include "app/AdsVerbs.h"
#include "app/BattleVerbs.h"
#include "app/AutopilotRun.h"
#include "app/FrameLoop.h"
#include "app/ScriptDriver.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/sdl/DesktopDeviceServices.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/components/Gizmos.h"
#include "engine/storage/FileSystem.h"

namespace app {

// Opens the window, renderer and sound, loads the first scene and then plays in one of two ways. A
// script or an offscreen window hands control to the script driver, whose hooks tick the
// autopilot, handle events and present each frame; otherwise the frame loop runs on real time
// until something asks to quit. The result is -1 without a window or renderer, 2 when the scene
// does not load, 1 when a script step fails, and 0 otherwise.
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
    FrameLoop loop(*window, renderer);
    engine::DesktopDeviceServices device;
    device.GiveSafeAreaInsets(options.safeArea);
    engine::Device::SetServices(&device);
    // Declared after `device` and so destroyed before it: on each return from here on, the engine
    // drops its pointer before the object it points to is gone.
    struct PlainDeviceAfter {
        ~PlainDeviceAfter() { engine::Device::SetServices(nullptr); }
    } plainAfter;
    engine::Gizmos::SetEnabled(options.gizmos);
    const bool scripted = !options.script.empty() || window->IsOffscreen();
    driver::ScriptDriver d;
    // Has to come before LoadScene, because ads made by the first scene keep the network they
    // found.
    if (scripted) {
        driver::AddAdsVerbs(d);
        driver::AddBattleVerbs(d);
    }

    const std::string first = options.scene.empty() ? "Boot" : options.scene;
    engine::SceneManager::LoadScene(first);
    // A failed load shows only in the active scene's name.
    if (engine::SceneManager::ActiveSceneName() != first) {
        std::fprintf(stderr, "broadside: cannot load scene '%s'\n", first.c_str());
        return 2;
    }
    int code = 0;

    // --- scripted or offscreen runs: a fixed frame time ----------------------
    AutopilotRun pilot(options.seed, !options.idle);
    if (scripted) {
        d.afterFrame = [&] {
            if (options.autopilot) pilot.Tick();
            loop.HandleEvents();
            loop.Present();
        };
        d.screenshot = [&](const std::string& file) {
            // The frame's swap leaves the back buffer's contents undefined, so the scene is drawn
            // again before its pixels are read.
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
            // Without a length it is 20 seconds: four waits of 5, with pictures at 5, 10, 15 and
            // 20.
            float total = options.seconds > 0 ? options.seconds : 20.0f;
            const std::string dir = options.shotsDir.empty() ? "shots" : options.shotsDir;
            for (int i = 1; i <= 4; ++i) {
                char line[64];
                std::snprintf(line, sizeof line, "wait %g\n", static_cast<double>(total / 4));
                script += line + std::string("screenshot ") + dir + "/shot-" + std::to_string(i) + ".png\n";
            }
        }
        // The hook runs only after a frame, so this gives a battle loaded as the first scene its
        // pilot before frame one.
        if (options.autopilot) pilot.Tick();
        driver::StepResult r = d.Run(script, options.script.empty() ? "offscreen" : options.script);
        if (!r.ok) {
            std::fprintf(stderr, "broadside: %s\n", r.message.c_str());
            code = 1;
        }
        // Printed after a failed script as well, so the battles fought up to then are still
        // reported.
        if (options.autopilot) std::printf("%s%s\n", pilot.BattleLines().c_str(), pilot.Summary().c_str());
        return code;
    }

    // --- interactive: real time, clamped so a stall is not a leap ------------
    if (options.autopilot) loop.afterFrame = [&] { pilot.Tick(); };
    auto last = std::chrono::steady_clock::now();
    while (!loop.QuitRequested() && !engine::Input::QuitRequested()) {
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // A stall of 2 seconds moves the game on by 0.1.
        loop.Tick(std::min(dt, 0.1f));
    }
    return code;
}

}  // namespace app
