// broadside: set up the engine, then play headless or in a window.
#include <cstdio>
#include <string>

#include "app/Components.h"
#include "app/DesktopRunner.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/ShipChoice.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

// Runs the program from options to exit code. Bad options return 2 before the engine is touched;
// after that each path goes through the shutdown at the end. In between, `code` stays -1 while
// nothing has played yet, which is how a failed window start falls through to the headless run.
int main(int argc, char** argv) {
    // --- options -------------------------------------------------------------
    app::Options options = app::ParseOptions(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "broadside: %s\n%s", options.error.c_str(), app::Usage());
        return 2;
    }

    // --- engine --------------------------------------------------------------
    if (!options.dataDir.empty()) engine::DataFolder::Set(options.dataDir);
    // Comes after the data folder is set, since the log's path is built from it.
    engine::Debug::SetLogFile(engine::DataFolder::Path() + "/broadside.log");
    engine::EngineSettings settings;
    settings.seed = options.seed;
    engine::Engine::Init(settings);
    engine::Device::Services().GiveSafeAreaInsets(options.safeArea);
    app::RegisterAllComponents();

    // --- run -----------------------------------------------------------------
    int code = -1;
    std::string shipError;
    // A negative ship means none was asked for. A failed choice sets 2, which skips both runs
    // below but not the shutdown.
    if (options.ship >= 0 && !app::ChooseShip(options.ship, shipError)) {
        std::fprintf(stderr, "broadside: %s\n", shipError.c_str());
        code = 2;
    }
    if (code == -1 && !options.headless) {
        code = app::RunWindowed(options);
        if (code == -1) std::fprintf(stderr, "broadside: no window or GL context here; playing headless\n");
    }
    if (code == -1) code = app::RunHeadless(options);

    // --- shut down -----------------------------------------------------------
    engine::Engine::Shutdown();
    engine::AudioOutput::Close();
    // Done last, so whatever the two calls above log still goes to the file.
    engine::Debug::SetLogFile("");
    return code;
}
