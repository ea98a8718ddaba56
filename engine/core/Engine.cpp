// One frame of the game, in the order behaviours rely on.
#include "engine/core/Engine.h"

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct LoopState {
    EngineSettings settings;
    double accumulator = 0;
    int lastSteps = 0;
};

LoopState& L() {
    static LoopState l;
    return l;
}

}  // namespace

void Engine::Init(const EngineSettings& settings) {
    SceneManager::UnloadAll();
    L() = LoopState{settings, 0, 0};
    Time::Reset();
    Time::SetFixedDeltaTime(settings.fixedDeltaTime);
    Random::SetBaseSeed(settings.seed);
    Random::Gen().Seed(settings.seed);
}

const EngineSettings& Engine::Settings() { return L().settings; }

int Engine::FixedStepsLastFrame() { return L().lastSteps; }

void Engine::Frame(float dt) {
    LoopState& l = L();
    // A switch asked for between frames happens first, on the clock of the
    // frame that ended, as one asked for inside a frame does at its end.
    SceneManager::BeginFrame();
    // Taken once, at the start: a pause asked for during a frame holds the
    // game from the next one, so no frame runs half its steps.
    const bool paused = Time::paused();
    if (paused) dt = 0;
    Time::BeginFrame(dt);
    Input::BeginFrame();
    l.lastSteps = 0;
    if (Scene* scene = SceneManager::ActiveScene()) {
        scene->RunFrameStart();
        scene->RunStarts();
        if (!paused) {
            const double fixed = l.settings.fixedDeltaTime;
            l.accumulator += dt;
            while (l.accumulator + 1e-9 >= fixed) {
                l.accumulator -= fixed;
                if (l.lastSteps >= l.settings.maxFixedStepsPerFrame) continue;
                scene->RunFixedStep(static_cast<float>(fixed));
                ++l.lastSteps;
            }
            scene->RunUpdate(dt);
            scene->RunLateUpdate();
        }
        scene->RunFrameEnd();
        scene->FlushDestroyed();
    }
    const int loadsBefore = SceneManager::LoadCount();
    SceneManager::EndFrame();
    // A scene that came in at the end of this frame is drawn right after it:
    // its Start hooks run now, so that its first picture is the one they set
    // up, not its objects as the file left them.
    if (Scene* fresh = SceneManager::ActiveScene(); fresh && SceneManager::LoadCount() != loadsBefore) {
        fresh->RunStarts();
    }
}

void Engine::Shutdown() { SceneManager::UnloadAll(); }

}  // namespace engine
