// The headless loop: load the first scene, then play the script (or a
// number of seconds), then report.
#include "app/HeadlessRunner.h"

#include <cstdio>

#include "app/AdsVerbs.h"
#include "app/BattleVerbs.h"
#include "app/AutopilotRun.h"
#include "app/ScriptDriver.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/FileSystem.h"

namespace app {

int RunHeadless(const Options& options) {
    // --- start -------------------------------------------------------------
    // The ads run on the game clock, so a scripted run is the same every time.
    driver::ScriptDriver driver;
    driver::AddAdsVerbs(driver);
    driver::AddBattleVerbs(driver);
    const std::string first = options.scene.empty() ? "Boot" : options.scene;
    engine::SceneManager::LoadSceneImmediately(first);
    if (engine::SceneManager::ActiveSceneName() != first) {
        std::fprintf(stderr, "broadside: cannot load scene '%s'\n", first.c_str());
        return 2;
    }

    // --- play --------------------------------------------------------------
    if (!options.script.empty()) {
        std::optional<std::string> script = engine::FileSystem::ReadText(options.script);
        if (!script) {
            std::fprintf(stderr, "broadside: cannot read script %s\n", options.script.c_str());
            return 2;
        }
        driver::StepResult r = driver.Run(*script, options.script);
        if (!r.ok) {
            std::fprintf(stderr, "broadside: %s\n", r.message.c_str());
            return 1;
        }
    } else if (options.autopilot) {
        AutopilotRun pilot(options.seed, !options.idle);
        driver.afterFrame = [&pilot] { pilot.Tick(); };
        pilot.Tick();
        driver.RunSeconds(options.seconds >= 0 ? options.seconds : 60.0f);
        std::printf("%s%s\n", pilot.BattleLines().c_str(), pilot.Summary().c_str());
    } else {
        driver.RunSeconds(options.seconds >= 0 ? options.seconds : 10.0f);
    }

    // --- finish ------------------------------------------------------------
    engine::Debug::Log("headless run ended in scene " + engine::SceneManager::ActiveSceneName());
    return 0;
}

}  // namespace app
