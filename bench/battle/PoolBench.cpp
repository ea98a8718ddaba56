// How fast the battle's pools hand out and take back clones at the size of
// a busy fight: 100 clones of one template, all in use and all given back.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/storage/Resources.h"
#include "bench/support/AllocationCounter.h"
#include "game/battle/PoolManager.h"



namespace {

constexpr const char* kShell = "Prefabs/GunShell_Player_01";
constexpr int kClones = 100;

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A battle-like scene in a throw-away content folder: camera, GameRoot and
// a shell template with a few children, as the real shells have.
PoolManager* LoadBattle() {
    static const std::filesystem::path root = [] {
        char pattern[] = "/tmp/broadside-poolbench-XXXXXX";
        std::filesystem::path dir = ::mkdtemp(pattern);
        Write(dir / "Prefabs/GunShell_Player_01.xml",
              R"(<Template><Object name="GunShell_Player_01"><Object name="Trail"/><Object name="Spark"/>)"
              R"(<Object name="Splash"/></Object></Template>)");
        Write(dir / "Scenes/Bench.xml",
              R"(<Scene name="Bench"><Object name="Main Camera" tag="MainCamera"/><Object name="GameRoot"/></Scene>)");
        return dir;
    }();
    engine::Debug::SetEchoToStderr(false);
    engine::Engine::Init();
    engine::TemplateLibrary::Instance().Clear();
    engine::Resources::SetContentRoot(root.string());
    engine::SceneManager::LoadScene("Bench");
    PoolManager* pools = PoolManager::GetInstance();
    pools->Init(kShell, kClones);
    return pools;
}

// One volley: every clone taken (the last taken walks the whole list), then
// every one given back by path, as shells give themselves back.
void BM_SpawnUnSpawnAll100(benchmark::State& state) {
    PoolManager* pools = LoadBattle();
    std::vector<engine::SceneObject*> taken(kClones);
    const std::size_t before = static_cast<std::size_t>(AllocationCount());
    for (auto _ : state) {
        for (int i = 0; i < kClones; ++i) taken[i] = pools->Spawn(kShell);
        for (int i = 0; i < kClones; ++i) pools->UnSpawn(kShell, taken[i]);
        benchmark::DoNotOptimize(taken.data());
    }
    state.counters["allocs_per_iter"] =
        static_cast<double>(static_cast<std::size_t>(AllocationCount()) - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kClones);
    engine::Engine::Shutdown();
}
BENCHMARK(BM_SpawnUnSpawnAll100);

// Steady fire: 99 of 100 in use, one shell out and back each step, the
// worst case of the front-to-back scan.
void BM_SpawnUnSpawnOneOf100(benchmark::State& state) {
    PoolManager* pools = LoadBattle();
    for (int i = 0; i < kClones - 1; ++i) pools->Spawn(kShell);
    const std::size_t before = static_cast<std::size_t>(AllocationCount());
    for (auto _ : state) {
        engine::SceneObject* shell = pools->Spawn(kShell);
        pools->UnSpawn(kShell, shell);
        benchmark::DoNotOptimize(shell);
    }
    state.counters["allocs_per_iter"] =
        static_cast<double>(static_cast<std::size_t>(AllocationCount()) - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    engine::Engine::Shutdown();
}
BENCHMARK(BM_SpawnUnSpawnOneOf100);

}  // namespace

BENCHMARK_MAIN();
