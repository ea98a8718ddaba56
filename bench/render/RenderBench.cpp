// Frame cost of a full battle picture: 100 ships, 400 shells with trails, the
// sea and effects, at 1280x720 on whatever GLES driver is present. Counters
// report draw calls, triangles, particles, the process's peak memory and
// the C++ heap allocations per frame (zero once the frame has warmed up).
#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameShare.h"
#include "bench/support/OffscreenGl.h"
#include "bench/support/PeakMemory.h"
#include "ShowcaseScene.h"


#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using bench_support::PeakResidentMegabytes;

void BM_BattleFrame(benchmark::State& state) {
    bench_support::OffscreenGl gl;
    engine::Renderer& renderer = gl.renderer;
    showcase::ShowcaseScene scene;
    showcase::ShowcaseOptions options;
    options.ships = static_cast<int>(state.range(0));
    options.shells = static_cast<int>(state.range(1));
    if (!gl.Open() || !scene.Build(renderer, options)) {
        state.SkipWithError("no GLES 3 context");
        return;
    }
    scene.PlayUntil(2.0f);
    for (int warm = 0; warm < 120; ++warm) {
        scene.Advance(1.0f / 60.0f);
        scene.Render(renderer, gl.Width(), gl.Height());
        glFinish();
    }
    const long long allocationsBefore = AllocationCount();
    const bench_support::FrameShareClock clock;
    for (auto _ : state) {
        scene.Advance(1.0f / 60.0f);
        scene.Render(renderer, gl.Width(), gl.Height());
        // Wait for the (software) GPU so the time is the whole frame's.
        glFinish();
    }
    state.counters["of_frame"] = clock.Share();
    const engine::FrameStats& stats = renderer.Stats();
    state.counters["allocsPerFrame"] =
        static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["particles"] = stats.particles;
    state.counters["peakMB"] = PeakResidentMegabytes();
    state.SetLabel(gl.window->GlRendererName());
}
BENCHMARK(BM_BattleFrame)->Args({100, 400})->Args({7, 14})->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU side alone: simulation and submission, without waiting for the GPU.
void BM_BattleSubmit(benchmark::State& state) {
    bench_support::OffscreenGl gl;
    engine::Renderer& renderer = gl.renderer;
    showcase::ShowcaseScene scene;
    showcase::ShowcaseOptions options;
    options.ships = 100;
    options.shells = 400;
    if (!gl.Open() || !scene.Build(renderer, options)) {
        state.SkipWithError("no GLES 3 context");
        return;
    }
    scene.PlayUntil(2.0f);
    for (auto _ : state) {
        scene.Advance(1.0f / 60.0f);
        scene.Render(renderer, gl.Width(), gl.Height());
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BattleSubmit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
