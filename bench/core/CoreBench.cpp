// Frame cost of the engine core: many updating behaviours and waiting
// routines, and the heap allocations a steady frame makes (counted with a
// replaced global allocator; the target is none).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {

class Spinner : public engine::Behaviour {
public:
    float angle = 0;
    void Update() override {
        angle += 90.0f * engine::Time::deltaTime();
        GetTransform().SetLocalEulerAngles({0, angle, 0});
    }
};

// Waits, then does a little work, for ever: the shape of a gun's reload.
class Reloader : public engine::Behaviour {
public:
    float period = 0.5f;
    int shots = 0;
    void Start() override { StartRoutine(Reload()); }
    engine::Routine Reload() {
        while (true) {
            co_await engine::WaitForSeconds(period);
            ++shots;
            if (shots % 2 == 0) co_await engine::NextFrame();
        }
    }
};

// A routine that ends and is started again: pooled frames keep this free.
class Flasher : public engine::Behaviour {
public:
    void Start() override { StartRoutine(Flash()); }
    engine::Routine Flash() {
        co_await engine::WaitForSeconds(0.1f);
        StartRoutine(Flash());
    }
};

engine::Scene& MakeScene(int updaters, int routines, int flashers) {
    engine::Engine::Init();
    engine::Scene* scene = &engine::SceneManager::NewScene("Bench");
    for (int i = 0; i < updaters; ++i) scene->CreateObject("spinner")->AddComponent<Spinner>();
    for (int i = 0; i < routines; ++i) {
        auto* r = scene->CreateObject("reloader")->AddComponent<Reloader>();
        r->period = 0.2f + 0.001f * static_cast<float>(i % 300);
    }
    for (int i = 0; i < flashers; ++i) scene->CreateObject("flasher")->AddComponent<Flasher>();
    return *scene;
}

void BM_Frame10kUpdates10kRoutines(benchmark::State& state) {
    MakeScene(10000, 10000, 0);
    for (int i = 0; i < 120; ++i) engine::Engine::Frame(1.0f / 60.0f);
    for (auto _ : state) engine::Engine::Frame(1.0f / 60.0f);
    state.SetLabel("10,000 updating behaviours + 10,000 waiting routines");
    engine::Engine::Shutdown();
}
BENCHMARK(BM_Frame10kUpdates10kRoutines)->Unit(benchmark::kMicrosecond);

void BM_SteadyFrameAllocations(benchmark::State& state) {
    MakeScene(1000, 800, 200);
    for (int i = 0; i < 240; ++i) engine::Engine::Frame(1.0f / 60.0f);
    long long before = AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        engine::Engine::Frame(1.0f / 60.0f);
        ++frames;
    }
    long long made = AllocationCount() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(made) / static_cast<double>(frames) : 0.0;
    state.SetLabel("1,000 objects with routines, some ending and restarting");
    engine::Engine::Shutdown();
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
