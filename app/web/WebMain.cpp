// broadside in the browser: mount the saved data, open the WebGL2 canvas,
// then let the browser's animation frames drive the shared frame loop.
#include <cstdio>
#include <memory>
#include <string>

#include "app/AutopilotRun.h"
#include "app/Components.h"
#include "app/FrameLoop.h"
#include "app/Options.h"
#include "app/web/PageProbe.h"
#include "app/web/SoundMaker.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/web/BrowserLoop.h"
#include "engine/platform/web/BrowserPage.h"
#include "engine/platform/web/BrowserStorage.h"
#include "engine/platform/web/WebDeviceServices.h"
#include "engine/platform/web/WebWindow.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Resources.h"

namespace {

// Startup is split between main and the frame callback, because saved data arrives after main has
// asked for it. main parses the options, mounts storage and hands Frame to the browser loop with a
// pointer to the one Game. Frame returns early until storage reports loaded, then runs Start once
// and ticks the shared loop from that same callback on. A failed Start or a quit request sets
// stopped, which turns later callbacks into no-ops.
constexpr const char* kDataFolder = "/data";

// Members are destroyed in reverse order, so the pilot and loop go before the renderer and window
// the loop was built from.
struct Game {
    app::Options options;
    std::unique_ptr<engine::WebWindow> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<app::FrameLoop> loop;
    std::unique_ptr<app::AutopilotRun> pilot;
    double last = 0;
    bool started = false;
    bool stopped = false;
};

// Once the saved data has loaded: the engine, the canvas and the first scene.
bool Start(Game& g) {
    engine::DataFolder::Set(kDataFolder);
    engine::EngineSettings settings;
    settings.seed = g.options.seed;
    engine::Engine::Init(settings);
    app::RegisterAllComponents();
    // Static because Device is given its address, which must stay valid after Start returns.
    static engine::WebDeviceServices device;
    engine::Device::SetServices(&device);

    g.window = engine::WebWindow::Open();
    if (!g.window) return false;
    g.renderer = std::make_unique<engine::Renderer>();
    g.renderer->KeepForRestore(true);
    if (!g.renderer->Initialise()) return false;
    engine::Screen::SetSize(g.window->DrawableWidth(), g.window->DrawableHeight());
    engine::AudioOutput::Open(engine::AudioDevice::Output::Default);
    app::SoundMaker::Start();
    g.loop = std::make_unique<app::FrameLoop>(*g.window, *g.renderer);
    if (g.options.autopilot) {
        g.pilot = std::make_unique<app::AutopilotRun>(g.options.seed, !g.options.idle);
        // The hook reaches the pilot through g, so both must outlive the loop's ticks; main keeps
        // the Game static.
        g.loop->afterFrame = [&g] { g.pilot->Tick(); };
    }
    app::PageProbe::Attach(*g.loop, *g.window);

    const std::string first = g.options.scene.empty() ? "Boot" : g.options.scene;
    engine::SceneManager::LoadScene(first);
    // Failure is detected by name: if the requested scene, or Boot when none was given, is not the
    // active one, Start gives up.
    if (engine::SceneManager::ActiveSceneName() != first) {
        engine::Debug::Log("broadside: cannot load scene '" + first + "'");
        return false;
    }
    engine::BrowserPage::GameStarted();
    return true;
}

void Frame(void* data) {
    Game& g = *static_cast<Game*>(data);
    if (g.stopped) return;
    if (!g.started) {
        if (!engine::BrowserStorage::Loaded()) return;
        engine::BrowserStorage::Flush();
        // Set before Start runs, so a failed start is not tried again.
        g.started = true;
        if (!Start(g)) {
            g.stopped = true;
            engine::BrowserLoop::Stop();
            return;
        }
        // Taken after Start, so loading time stays out of the first step, which is close to zero.
        g.last = engine::BrowserLoop::NowMs();
    }
    const double now = engine::BrowserLoop::NowMs();
    // Milliseconds to seconds: a 16 ms gap gives 0.016, while a 250 ms gap gives 0.25 and is cut
    // to 0.1 below.
    const float dt = static_cast<float>((now - g.last) / 1000.0);
    g.last = now;
    // A long stall (a hidden tab) is not a leap in the battle.
    g.loop->Tick(dt < 0.1f ? dt : 0.1f);
    app::PageProbe::FrameCost(engine::BrowserLoop::NowMs() - now);
    // Comes before the quit check, so the quitting frame is flushed too.
    engine::BrowserStorage::Flush();
    if (g.loop->QuitRequested() || engine::Input::QuitRequested()) {
        g.stopped = true;
        engine::BrowserPage::Leave();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // --- options (from the page's address) ----------------------------------
    static Game game;
    game.options = app::ParseOptions(argc, argv);
    if (!game.options.error.empty()) {
        std::fprintf(stderr, "broadside: %s\n", game.options.error.c_str());
        // One bad option discards them all, including those already parsed, and the game starts
        // with defaults.
        game.options = app::Options{};
    }

    // --- content in the page's files, saves in the browser's storage --------
    engine::Resources::SetContentRoot("/content");
    engine::Debug::SetLogFile("/tmp/broadside.log");
    engine::BrowserStorage::Mount(kDataFolder);

    // --- the browser calls Frame once per animation frame -------------------
    engine::BrowserLoop::Run(Frame, &game);
    return 0;
}
