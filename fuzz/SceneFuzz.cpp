// Scene and template files: the text read as a scene and built into a new
// one (every component the game registers, templates from content/), read
// as a template and cloned into it, then two frames played.
#include "app/Components.h"
#include "engine/adsdk/HouseAdNetwork.h"
#include "engine/adsdk/MobileAds.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectDesc.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/EventSystem.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::SetUp();
    app::RegisterAllComponents();
    engine::ads::MobileAds::SetNetwork(engine::ads::HouseAdNetwork::Create(
        engine::ads::HouseAdConfig{}, engine::ads::AdScheduler::Mode::Pump));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzzing::Text(data, size));
    fuzzing::EmptyDataDir();
    engine::Engine::Init();
    engine::EventSystem::ClearQueue();
    engine::TemplateLibrary& library = engine::TemplateLibrary::Instance();
    engine::Scene& scene = engine::SceneManager::NewScene("Fuzz");
    if (std::unique_ptr<engine::SceneDesc> desc = library.ParseScene(text, "Scenes/Fuzz")) {
        engine::SceneBuilder::BuildScene(scene, *desc);
    }
    if (std::shared_ptr<const engine::TemplateDesc> clone = library.ParseTemplate(text, "Fuzz/Template")) {
        engine::SceneBuilder::Instantiate(*clone);
    }
    engine::Engine::Frame(1.0f / 60.0f);
    engine::Engine::Frame(1.0f / 60.0f);
    engine::Engine::Shutdown();
    return 0;
}
