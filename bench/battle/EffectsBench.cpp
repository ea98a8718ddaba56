// What the shells, pick-ups and the endless sea cost in a running battle:
// a frame with steady fire falling into the sea tiles (shells fired,
// splashing and going back to their pool), and a frame with pick-ups being
// dropped, expiring and collected, each with its heap allocations counted
// once the pools and routines have warmed up (the target is none).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/nav/components/NavComponents.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/render/components/RenderComponents.h"
#include "engine/render/components/TrailRenderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/BattleEffectsComponents.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PoolManager.h"
#include "game/battle/ShellPlayer.h"
#include "game/battle/ShipComponents.h"



namespace {

constexpr const char* kShell = "Prefabs/GunShell_Player_01";
constexpr float kFrame = 1.0f / 60.0f;

// The game's own content and a 3 x 3 grid of its sea tiles around the
// chosen player ship, which is held still.
PlayerControl* LoadBattle() {
    static const bool registered = [] {
        engine::RegisterUiComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterAudioComponents();
        engine::RegisterNavComponents();
        RegisterBattleComponents();
        RegisterShipComponents();
        RegisterBattleEffectsComponents();
        return true;
    }();
    (void)registered;
    // The game's content copied beside a scene of just the sea, the set-up
    // and the camera, so no enemies or HUD weigh in.
    static const std::filesystem::path root = [] {
        char pattern[] = "/tmp/broadside-effectsbench-XXXXXX";
        std::filesystem::path dir = ::mkdtemp(pattern);
        std::error_code error;
        std::filesystem::copy(BROADSIDE_SOURCE_DIR "/content", dir / "content",
                              std::filesystem::copy_options::recursive, error);
        std::string tiles;
        for (int i = 0; i < 9; ++i) {
            tiles += "<Instance template=\"Sea/SeaTile_0" + std::to_string(i % 3) + "\" position=\"" +
                     std::to_string(100 * (i % 3 - 1)) + " 0 " + std::to_string(100 * (i / 3 - 1)) + "\"/>";
        }
        std::ofstream(dir / "content/Scenes/EffectsBench.xml")
            << "<Scene name=\"EffectsBench\"><Object name=\"Main Camera\" tag=\"MainCamera\" position=\"0 42 -30\" "
               "rotation=\"54 0 0\">"
               "<Camera/><CameraFollow CameraPos=\"0 42 -30\"/></Object><Object name=\"GameRoot\"/>"
               "<Object name=\"GameControl\"><GameControl gunShellPlayer=\"Prefabs/GunShell_Player_01\" "
               "gunShellEnemy=\"Prefabs/GunShell_Enemy_01\" rewardGoldPath=\"Prefabs/RewardGold\" "
               "rewardLifePath=\"Prefabs/RewardLife\"/>"
               "</Object>"
            << tiles << "</Scene>";
        std::filesystem::create_directories(dir / "data");
        return dir;
    }();
    engine::Debug::SetEchoToStderr(false);
    engine::AudioOutput::Open(engine::AudioDevice::Output::Silent);
    engine::Engine::Init();
    engine::TemplateLibrary::Instance().Clear();
    engine::Resources::SetContentRoot((root / "content").string());
    engine::DataFolder::Set((root / "data").string());
    engine::PlayerPrefs::SetString("PlayerPath", "ShopShip/ShipModel_00");
    engine::SceneManager::LoadScene("EffectsBench");
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    engine::SceneObject* ship = scene ? scene->FindWithTag("Player") : nullptr;
    if (!ship) return nullptr;
    engine::Engine::Frame(kFrame);
    auto* player = ship->GetComponent<PlayerControl>();
    player->SetEnabled(false);
    return player;
}

// What a firing ship does to the shell it takes.
void Fire(const engine::Vec3& from, const engine::Vec3& velocity) {
    engine::SceneObject* shell = PoolManager::GetInstance()->Spawn(kShell);
    shell->GetTransform().SetPosition(from);
    shell->GetComponent<ShellPlayer>()->shellDamage = 10;
    shell->GetComponent<engine::TrailRenderer>()->SetEnabled(true);
    auto* body = shell->GetComponent<engine::Rigidbody>();
    body->useGravity = true;
    shell->FindChild("ShellModel")->SetActive(true);
    shell->GetComponent<engine::SphereCollider>()->SetEnabled(true);
    body->velocity = velocity;
}

// Two shells a frame fired out over the sea around the ship, about 300 in
// flight or splashing at any time (a heavy fight's worth); the ship sails a
// wide circle at 20 m/s so the tiles keep jumping after it.
void BM_SteadyFireIntoTheSea(benchmark::State& state) {
    PlayerControl* player = LoadBattle();
    if (!player) {
        state.SkipWithError("no battle scene");
        return;
    }
    int frame = 0;
    auto step = [&] {
        const float a = static_cast<float>(frame) * 0.37f;
        const engine::Vec3 ship = player->GetTransform().Position();
        for (int k = 0; k < 2; ++k) {
            const float b = a + static_cast<float>(k) * 3.14159f;
            Fire(ship + engine::Vec3(0, 2, 0), engine::Vec3(std::sin(b) * 40.0f, 6.0f, std::cos(b) * 40.0f));
        }
        const float t = static_cast<float>(frame) * kFrame * 0.05f;
        player->GetTransform().SetPosition({std::sin(t) * 400.0f, 0, std::cos(t) * 400.0f - 400.0f});
        engine::Engine::Frame(kFrame);
        ++frame;
    };
    for (int i = 0; i < 600; ++i) step();
    const std::size_t before = static_cast<std::size_t>(AllocationCount());
    for (auto _ : state) step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(static_cast<std::size_t>(AllocationCount()) - before) / static_cast<double>(state.iterations());
    state.counters["shells_in_use"] = static_cast<double>([] {
        int used = 0;
        for (const auto& s : PoolManager::GetInstance()->FindPool(kShell)->Objects()) used += s && s->ActiveSelf();
        return used;
    }());
    state.SetItemsProcessed(state.iterations());
    engine::Engine::Shutdown();
    engine::AudioOutput::Close();
}
BENCHMARK(BM_SteadyFireIntoTheSea)->Unit(benchmark::kMicrosecond);

// A gold or life pick-up dropped every few frames round the ship; some are
// sailed into, the rest expire after their five seconds.
void BM_PickUpsDroppedCollectedAndExpiring(benchmark::State& state) {
    PlayerControl* player = LoadBattle();
    if (!player) {
        state.SkipWithError("no battle scene");
        return;
    }
    GameControl* control = GameControl::Instance;
    engine::SceneObject* wreck = engine::SceneManager::ActiveScene()->CreateObject("Wreck");
    int frame = 0;
    auto step = [&] {
        if (frame % 6 == 0) {
            const float a = static_cast<float>(frame) * 0.61f;
            const float reach = (frame / 6) % 3 == 0 ? 0.0f : 25.0f;
            wreck->GetTransform().SetPosition(player->GetTransform().Position() +
                                              engine::Vec3(std::sin(a) * reach, 0, std::cos(a) * reach));
            control->CreateReward(frame % 12 == 0 ? control->rewardLifePath : control->rewardGoldPath,
                                  wreck->GetTransform(), 10);
        }
        engine::Engine::Frame(kFrame);
        ++frame;
    };
    for (int i = 0; i < 900; ++i) step();
    const std::size_t before = static_cast<std::size_t>(AllocationCount());
    for (auto _ : state) step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(static_cast<std::size_t>(AllocationCount()) - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    engine::Engine::Shutdown();
    engine::AudioOutput::Close();
}
BENCHMARK(BM_PickUpsDroppedCollectedAndExpiring)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
