// The battle as the player sees it: the shipped battle scene with the
// autopilot at the helm, held at a number of enemy ships (the content's
// busiest wave has 12; 48 is four times that; 120 is a stress load), drawn
// offscreen at 1280x720 with its HUD, every frame waited for until the GPU
// (llvmpipe here) has finished it. One iteration is one 60 Hz frame.
// Counters: the frame's wall and CPU milliseconds (CPU of every thread of
// the process, the software rasteriser's included) and both as a share of
// the 16.6 ms a 60 Hz frame has, draw calls (mean and the most in any
// frame), the sea's vertices, and the process's peak memory.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/HeldBattle.h"
#include "bench/support/OffscreenGl.h"
#include "bench/support/PeakMemory.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/components/SceneRenderer.h"
#include "engine/storage/Resources.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/battle/Autopilot.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/PlayerControl.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;


double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

using bench_support::HoldLoad;
using bench_support::PeakResidentMegabytes;

bool StartHeldBattle(int ships) {
    static bool opened = false;
    if (!opened) {
        opened = true;
        engine::Resources::SetContentRoot(BROADSIDE_CONTENT_DIR);
        engine::AudioOutput::Open(engine::AudioDevice::Output::Silent);
    }
    bench_support::SetUpBattleEngine("battlerender");
    engine::SceneManager::LoadScene("GameLevel_00");
    if (engine::SceneManager::ActiveSceneName() != "GameLevel_00" || !EnemyControl::Instance) return false;
    engine::Engine::Frame(kFrame);
    Autopilot::AttachTo(*engine::SceneManager::ActiveScene(), 1);
    HoldLoad(ships);
    EnemyControl* waves = EnemyControl::Instance;
    for (int i = 0; i < ships; ++i) {
        waves->CreateEnemyRound("EnemyShips/Enemy_0" + std::to_string(i % 5));
        waves->currentEnemyNumber += 1;
    }
    return true;
}

double Median(std::vector<double>& v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_BattleRenderedFrame(benchmark::State& state) {
    bench_support::OffscreenGl gl;
    engine::Renderer& renderer = gl.renderer;
    if (!gl.Open()) {
        state.SkipWithError("no GLES 3 context");
        return;
    }
    engine::Screen::SetSize(gl.Width(), gl.Height());
    const int ships = static_cast<int>(state.range(0));
    if (!StartHeldBattle(ships)) {
        state.SkipWithError("the battle scene did not load");
        return;
    }
    {
        engine::SceneRenderer scene(renderer);
        engine::UiRenderer ui(renderer);
        scene.drawUi = [&ui](engine::Renderer&, bool behindWorld) {
            if (engine::Scene* s = engine::SceneManager::ActiveScene()) ui.Draw(*s, behindWorld);
        };
        auto frame = [&] {
            HoldLoad(ships);
            engine::Engine::Frame(kFrame);
            scene.Draw(*engine::SceneManager::ActiveScene(), gl.Width(), gl.Height(),
                       engine::Time::time());
            gl.window->Swap();
            // The whole frame, the rasteriser's work included, not only its submission.
            glFinish();
        };
        // Twenty simulated seconds, so the pools and the fight settle.
        for (int i = 0; i < 60 * 20; ++i) frame();

        std::vector<double> wall;
        std::vector<double> cpu;
        wall.reserve(1 << 14);
        cpu.reserve(1 << 14);
        double drawCalls = 0;
        int mostDrawCalls = 0;
        double triangles = 0;
        std::size_t frames = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ProcessCpuMs();
            frame();
            const double cpuMs = ProcessCpuMs() - cpuStart;
            const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (wall.size() < wall.capacity()) {
                wall.push_back(wallMs);
                cpu.push_back(cpuMs);
            }
            const engine::FrameStats& stats = scene.Stats();
            drawCalls += stats.drawCalls;
            mostDrawCalls = std::max(mostDrawCalls, stats.drawCalls);
            triangles += static_cast<double>(stats.triangles);
            ++frames;
        }
        const double n = static_cast<double>(std::max<std::size_t>(frames, 1));
        const double wallMedian = Median(wall);
        const double cpuMedian = Median(cpu);
        state.counters["wall_ms"] = wallMedian;
        state.counters["cpu_ms"] = cpuMedian;
        state.counters["wall_per_16.6ms"] = wallMedian / kFrameBudgetMs;
        state.counters["cpu_per_16.6ms"] = cpuMedian / kFrameBudgetMs;
        state.counters["draw_calls"] = drawCalls / n;
        state.counters["draw_calls_max"] = mostDrawCalls;
        state.counters["triangles"] = triangles / n;
        state.counters["peak_MB"] = PeakResidentMegabytes();
        state.SetLabel(gl.window->GlRendererName());
    }
    engine::Engine::Shutdown();
}

BENCHMARK(BM_BattleRenderedFrame)->ArgName("ships")->Arg(12)->Arg(48)->Arg(120)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

}  // namespace

BENCHMARK_MAIN();
