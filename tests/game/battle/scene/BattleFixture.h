// The real battle scene "GameLevel_00" from the game's content, with every
// component the game registers, a fresh default save, a seeded engine and
// the house-ad network on the game clock, so a run replays exactly.
#pragma once

#include <cstdint>
#include <string>

#include "game/screens/GameComponents.h"
#include "engine/adsdk/HouseAdNetwork.h"
#include "engine/adsdk/MobileAds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/nav/components/NavComponents.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/render/components/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AdsComponents.h"
#include "game/battle/BattleEffectsComponents.h"
#include "game/battle/ShipComponents.h"
#include "game/data/SaveDefaults.h"
#include "game/data/SaveRepair.h"
#include "game/screens/HudComponents.h"
#include "support/EngineFixture.h"

namespace battletest {

class BattleFixture : public testing_support::EngineFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetContentRoot(BROADSIDE_SOURCE_DIR "/content");
        RegisterGameComponents();
        engine::ads::MobileAds::SetNetwork(
            engine::ads::HouseAdNetwork::Create(engine::ads::HouseAdConfig{}, engine::ads::AdScheduler::Mode::Pump));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::ads::MobileAds::SetNetwork(nullptr);
    }

    // A new engine seeded with `seed`, a default save, and the battle loaded.
    void StartBattle(std::uint64_t seed) {
        engine::Engine::Shutdown();
        engine::EngineSettings settings;
        settings.seed = seed;
        engine::Engine::Init(settings);
        engine::TemplateLibrary::Instance().Clear();
        SaveRepair::WriteSave(SaveDefaults::FilePath(), SaveDefaults::Content);
        engine::SceneManager::LoadScene("GameLevel_00");
    }
    void Seconds(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine::Engine::Frame(kFrame);
    }
    std::string LinesOf(const std::string& text) const {
        std::string out;
        for (const std::string& line : log.Lines()) {
            if (line.find(text) != std::string::npos) out += line + "\n";
        }
        return out;
    }
    int LinesWith(const std::string& text) const {
        int n = 0;
        for (const std::string& line : log.Lines()) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

}  // namespace battletest
