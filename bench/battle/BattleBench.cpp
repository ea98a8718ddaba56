// The whole battle headless, as the game plays it: the shipped scene with the
// autopilot at the helm, held at a number of enemy ships on the sea (the
// content's busiest wave has 12; 48 is four times that; 120 is a stress
// load). One iteration is one 60 Hz frame: logic, physics, navigation and
// routines. Counters: median frame cost, simulated seconds per wall second,
// heap allocations per frame once warm, ships and shells in play (sampled
// once a simulated second). The battle drawn is battle_render_bench's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/HeldBattle.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/storage/Resources.h"
#include "game/battle/Autopilot.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/Shell.h"



namespace {

constexpr float kFrame = 1.0f / 60.0f;

using bench_support::HoldLoad;

// Shells flying (model shown) and in use (flying, or spent while their hit
// or splash plays).
void CountShells(int& flying, int& inUse) {
    flying = 0;
    inUse = 0;
    engine::SceneObject* root = engine::SceneManager::ActiveScene()->Find("GameRoot");
    for (engine::Transform* child : root->GetTransform().Children()) {
        engine::SceneObject& o = child->Owner();
        if (!o.ActiveSelf() || !o.GetComponent<Shell>()) continue;
        engine::SceneObject* model = o.FindChild("ShellModel");
        flying += model && model->ActiveSelf() ? 1 : 0;
        inUse += 1;
    }
}

// The battle loaded, the autopilot on, `ships` enemies placed, and twenty
// simulated seconds played so the pools and the fight have settled.
void StartHeldBattle(int ships) {
    bench_support::SetUpBattleEngine("battlebench");
    engine::SceneManager::LoadScene("GameLevel_00");
    engine::Engine::Frame(kFrame);
    Autopilot::AttachTo(*engine::SceneManager::ActiveScene(), 1);
    HoldLoad(ships);
    EnemyControl* waves = EnemyControl::Instance;
    for (int i = 0; i < ships; ++i) {
        waves->CreateEnemyRound("EnemyShips/Enemy_0" + std::to_string(i % 5));
        waves->currentEnemyNumber += 1;
    }
    // Long enough for the pools to reach their size for this load and the
    // fight to settle into its rhythm.
    for (int i = 0; i < 60 * 20; ++i) {
        HoldLoad(ships);
        engine::Engine::Frame(kFrame);
    }
}

void BM_BattleFrame(benchmark::State& state) {
    const int ships = static_cast<int>(state.range(0));
    StartHeldBattle(ships);
    EnemyControl* waves = EnemyControl::Instance;

    std::vector<double> micros;
    micros.reserve(1 << 16);
    // Only allocations made inside a measured frame count: the benchmark
    // library allocates between iterations too.
    std::size_t allocations = 0;
    std::size_t frames = 0;
    double flying = 0;
    double inUse = 0;
    for (auto _ : state) {
        HoldLoad(ships);
        const auto start = std::chrono::steady_clock::now();
        const long long allocationsBefore = AllocationCount();
        engine::Engine::Frame(kFrame);
        allocations += static_cast<std::size_t>(AllocationCount() - allocationsBefore);
        const auto end = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity()) micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        ++frames;
        if (frames % 60 == 0) {
            int f = 0;
            int u = 0;
            CountShells(f, u);
            flying += f;
            inUse += u;
        }
    }
    std::sort(micros.begin(), micros.end());
    const double median = micros.empty() ? 0 : micros[micros.size() / 2];
    state.counters["median_frame_us"] = median;
    state.counters["sim_s_per_wall_s"] = median > 0 ? kFrame * 1e6 / median : 0;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["ships"] = waves->currentEnemyNumber;
    const double samples = static_cast<double>(std::max<std::size_t>(frames / 60, 1));
    state.counters["shells_flying"] = flying / samples;
    state.counters["shells_in_use"] = inUse / samples;
    engine::Engine::Shutdown();
}

BENCHMARK(BM_BattleFrame)->Arg(12)->Arg(48)->Arg(120)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
