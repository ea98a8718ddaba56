// Frame cost of the showcase scene as the game draws it: engine frame,
// scene renderer and canvases, at 1280x720 on whatever GLES driver is
// present, as authored and filled to 100 ships and 400 shells; and the
// engine frame alone, undrawn, to tell simulation from drawing. Counters
// report draw calls, triangles, instances, particles, the process's peak
// memory and C++ heap allocations per frame.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "app/Components.h"
#include "app/demo/DemoBehaviours.h"
#include "app/demo/DemoFleet.h"
#include "app/demo/DemoShell.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameShare.h"
#include "bench/support/OffscreenGl.h"
#include "bench/support/PeakMemory.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/components/SceneRenderer.h"
#include "engine/storage/Resources.h"
#include "engine/ui/render/UiRenderer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using bench_support::PeakResidentMegabytes;

// Tops the showcase up to `ships` ships and `shells` shells with its fleet;
// 0 keeps it as authored.
bool FillSea(engine::Scene& scene, int ships, int shells) {
    if (ships == 0 && shells == 0) return true;
    std::vector<demo::DemoShell*> authoredShells;
    std::vector<demo::DemoMover*> authoredShips;
    for (engine::Transform* root : scene.Roots()) {
        root->Owner().GetComponentsInChildren(authoredShells);
        root->Owner().GetComponentsInChildren(authoredShips);
    }
    auto* fleet = scene.FindComponent<demo::DemoFleet>();
    if (!fleet) return false;
    demo::DemoFleet::Made made = fleet->Spawn(ships - static_cast<int>(authoredShips.size()),
                                              shells - static_cast<int>(authoredShells.size()));
    return made.ships + static_cast<int>(authoredShips.size()) == ships &&
           made.shells + static_cast<int>(authoredShells.size()) == shells;
}

void BM_ShowcaseSceneFrame(benchmark::State& state) {
    bench_support::OffscreenGl gl;
    engine::Renderer& renderer = gl.renderer;
    if (!gl.Open()) {
        state.SkipWithError("no GLES 3 context");
        return;
    }
    engine::Engine::Init();
    engine::Resources::SetContentRoot(BROADSIDE_CONTENT_DIR);
    engine::Screen::SetSize(gl.Width(), gl.Height());
    engine::AudioOutput::Open(engine::AudioDevice::Output::Silent);
    app::RegisterAllComponents();
    engine::SceneManager::LoadScene("Showcase");
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    if (!scene || engine::SceneManager::ActiveSceneName() != "Showcase" ||
        !FillSea(*scene, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
        state.SkipWithError("the showcase scene did not load or fill");
        return;
    }
    {
        engine::UiRenderer ui(renderer);
        engine::SceneRenderer painter(renderer);
        painter.drawUi = [&](engine::Renderer&, bool behindWorld) { ui.Draw(*scene, behindWorld); };
        const bool draw = state.range(2) != 0;
        auto frame = [&] {
            engine::Engine::Frame(kFrame);
            if (!draw) return;
            painter.Draw(*scene, gl.Width(), gl.Height(), engine::Time::time());
            // Wait for the (software) GPU so the time is the whole frame's.
            glFinish();
        };
        // Long enough for every shell to have fired and landed once, so
        // first-use set-up (material instances, buffer growth) is behind us.
        for (int warm = 0; warm < 300; ++warm) frame();
        const long long allocationsBefore = AllocationCount();
        const bench_support::FrameShareClock clock;
        for (auto _ : state) frame();
        state.counters["of_frame"] = clock.Share();
        const engine::FrameStats& stats = painter.Stats();
        state.counters["allocsPerFrame"] =
            static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
        state.counters["peakMB"] = PeakResidentMegabytes();
        if (draw) {
            state.counters["drawCalls"] = stats.drawCalls;
            state.counters["triangles"] = static_cast<double>(stats.triangles);
            state.counters["instances"] = stats.instances;
            state.counters["particles"] = stats.particles;
            state.SetLabel(gl.window->GlRendererName());
        }
    }
    engine::Engine::Shutdown();
    engine::AudioOutput::Close();
}
BENCHMARK(BM_ShowcaseSceneFrame)
    ->ArgNames({"ships", "shells", "drawn"})
    ->Args({0, 0, 1})
    ->Args({100, 400, 1})
    ->Args({100, 400, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
