// Scripts for the headless runner, played against the demo scene with the
// ads verbs; a script plays at most two seconds of frames.
#include "app/AdsVerbs.h"
#include "app/Components.h"
#include "app/ScriptDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::SetUp();
    app::RegisterAllComponents();
    engine::Screen::SetSize(1920, 1080);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::EmptyDataDir();
    engine::Engine::Init();
    engine::EventSystem::ClearQueue();
    engine::Input::Reset();
    engine::SceneManager::LoadSceneImmediately("Demo");
    driver::ScriptDriver driver;
    driver::AddAdsVerbs(driver);
    driver.LimitFrames(120);
    driver.Run(std::string(fuzzing::Text(data, size)), "fuzz");
    engine::Engine::Shutdown();
    return 0;
}
