// The headless battle held at a heavy load, as the game plays it: the
// shipped scene with the autopilot at the helm, a number of enemy ships that
// chase the player's ship and crowd round it, and the guns of every ship
// firing fast enough to keep a number of shells in flight. Nothing is
// staged: ships, range boxes, shells, pick-ups and sea tiles are the game's
// own, with the content's collision layers, so the contacts are the ones a
// battle makes. The heaviest load is 120 ships and 800 shells.
//
// Each load plays 20 simulated seconds to settle, then 30 measured ones. A
// line per load: the median frame (logic, physics, navigation, routines) and
// the median physics step (sync, step, deliveries) in processor time, each
// also as a share of the 16.6 ms frame of a 60 Hz display, contacts a step,
// heap allocations a frame, ships, and shells in use (flying, or spent while
// their hit or splash plays) and in flight. With --all-meet every collision
// layer meets every other, as the battle was before it had layers. Then a
// minute of three battles as they are played, with the heap allocations of
// their frames. With --battles only those three; with --trace each load and
// battle also prints where its frames' allocations came from: every distinct
// call stack, how many times it allocated, the frames it did it in and the
// sizes. With --ships N only the load of N ships (12, 48 or 120) is held,
// and no battle follows: one load to profile.
//
//   build/bin/battle_peak_bench [--all-meet] [--seconds S] [--battles] [--ships N] [--trace]
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/HeldBattle.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/physics/components/PhysicsSystem.h"
#include "engine/storage/Resources.h"
#include "game/battle/Autopilot.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/Shell.h"
#include "game/data/SaveDefaults.h"
#include "game/data/SaveRepair.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kDisplayFrameMicros = 1e6 / 60.0;

struct Load {
    int ships;
    int shells;
};

// The thread's own processor time: the machine is shared, and a frame that
// waits for a processor has not cost more.
double Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}


// The ships of the battle and its shells in flight, found once a frame
// outside the measured time.
struct Battle {
    PlayerControl* player = nullptr;
    std::vector<Ship*> ships;
    int shellsFlying = 0;
    int shellsInUse = 0;  // flying, or spent while their hit or splash plays

    void Survey() {
        engine::Scene& scene = *engine::SceneManager::ActiveScene();
        ships.clear();
        engine::SceneObject* p = scene.FindWithTag("Player");
        player = p ? p->GetComponent<PlayerControl>() : nullptr;
        if (player) ships.push_back(player);
        shellsFlying = 0;
        shellsInUse = 0;
        engine::SceneObject* root = scene.Find("GameRoot");
        for (engine::Transform* child : root->GetTransform().Children()) {
            engine::SceneObject& o = child->Owner();
            if (!o.ActiveSelf()) continue;
            if (Enemy* enemy = o.GetComponent<Enemy>()) {
                if (enemy->isAlive) ships.push_back(enemy);
            } else if (o.GetComponent<Shell>()) {
                engine::SceneObject* model = o.FindChild("ShellModel");
                shellsFlying += model && model->ActiveSelf() ? 1 : 0;
                shellsInUse += 1;
            }
        }
    }
};

// Keeps `ships` enemies on the sea and every ship afloat, and sets every
// gun group's cool-down to `cooldown` seconds.
void Hold(const Load& load, Battle& battle, float cooldown) {
    EnemyControl* waves = EnemyControl::Instance;
    waves->currentMaxEnemyNumber = load.ships;
    waves->correntWaveEnemySum = 1 << 20;
    if (battle.player) {
        battle.player->shipHPMax = 1 << 30;
        battle.player->shipHP = 1 << 30;
    }
    for (Ship* ship : battle.ships) {
        ship->shipHP = std::max(ship->shipHP, ship->shipHPMax);
        for (std::optional<CountDownTimer>* timer :
             {&ship->gunCDTimerTop_0, &ship->gunCDTimerTop_1, &ship->gunCDTimerLeft_0, &ship->gunCDTimerLeft_1,
              &ship->gunCDTimerRight_0, &ship->gunCDTimerRight_1}) {
            if (*timer) (*timer)->Duration = cooldown;
        }
    }
}

double Median(std::vector<double>& values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Run(const Load& load, bool allMeet, float seconds, bool trace) {
    bench_support::SetUpBattleEngine("peakbench");
    engine::SceneManager::LoadScene("GameLevel_00");
    engine::Engine::Frame(kFrame);
    engine::Scene& scene = *engine::SceneManager::ActiveScene();
    Autopilot::AttachTo(scene, 1);
    auto& physics = scene.System<engine::PhysicsSystem>();
    if (allMeet) physics.World().SetCollisionMatrix(engine::CollisionMatrix{});
    physics.SetStepClock(&Now);

    Battle battle;
    battle.Survey();
    Hold(load, battle, 1.0f);
    EnemyControl* waves = EnemyControl::Instance;
    for (int i = 0; i < load.ships; ++i) {
        waves->CreateEnemyRound("EnemyShips/Enemy_0" + std::to_string(i % 5));
        waves->currentEnemyNumber += 1;
    }

    // The cool-down follows the shells in use, once a simulated quarter
    // second, so the load settles on its count whatever the ships do.
    float cooldown = 1.0f;
    auto steer = [&](int frame) {
        if (frame % 15 != 0) return;
        const float ratio = static_cast<float>(std::max(battle.shellsInUse, 1)) / static_cast<float>(load.shells);
        cooldown = std::clamp(cooldown * std::clamp(ratio, 0.8f, 1.25f), 0.005f, 5.0f);
    };
    const int settle = 60 * 20;
    for (int f = 0; f < settle; ++f) {
        battle.Survey();
        steer(f);
        Hold(load, battle, cooldown);
        engine::Engine::Frame(kFrame);
    }

    const int frames = static_cast<int>(seconds * 60.0f);
    std::vector<double> frameMicros, stepMicros;
    frameMicros.reserve(static_cast<std::size_t>(frames));
    stepMicros.reserve(static_cast<std::size_t>(frames));
    long long allocations = 0;
    double contacts = 0, ships = 0, shells = 0, flying = 0;
    int steps = 0;
    for (int f = 0; f < frames; ++f) {
        battle.Survey();
        steer(f);
        Hold(load, battle, cooldown);
        ships += static_cast<double>(battle.ships.size()) - 1;
        shells += battle.shellsInUse;
        flying += battle.shellsFlying;
        SetAllocationTag(f);
        const long long before = AllocationCount();
        if (trace) TraceAllocations(true);
        const double start = Now();
        engine::Engine::Frame(kFrame);
        const double end = Now();
        if (trace) TraceAllocations(false);
        allocations += AllocationCount() - before;
        frameMicros.push_back((end - start) * 1e6);
        if (engine::Engine::FixedStepsLastFrame() == 1) {
            stepMicros.push_back(physics.LastStepSeconds() * 1e6);
            contacts += static_cast<double>(physics.World().Contacts().size());
            ++steps;
        }
    }
    const double frame = Median(frameMicros);
    const double step = Median(stepMicros);
    std::printf("%4d ships %4.0f shells in use (%3.0f flying)%s: frame %7.1f us = %.4f of 16.6 ms | physics step %7.1f us = %.4f "
                "| %6.0f contacts a step | %.2f allocations a frame\n",
                load.ships, shells / frames, flying / frames, allMeet ? " all meet" : "", frame,
                frame / kDisplayFrameMicros, step, step / kDisplayFrameMicros, steps ? contacts / steps : 0.0,
                static_cast<double>(allocations) / frames);
    std::fflush(stdout);
    if (ships / frames < load.ships * 0.9) {
        std::printf("     only %.0f ships on average: the load did not hold\n", ships / frames);
    }
    if (trace) PrintAllocationTraces(stdout);
    engine::Engine::Shutdown();
}

// A battle as it is played, nothing held: the autopilot from the first wave
// on, with the heap allocations of each frame counted over a minute once the
// first ten seconds have set the battle up.
void CountAllocations(std::uint64_t seed, bool trace) {
    bench_support::SetUpBattleEngine("peakbench");
    engine::Engine::Shutdown();
    engine::EngineSettings settings;
    settings.seed = seed;
    engine::Engine::Init(settings);
    SaveRepair::WriteSave(SaveDefaults::FilePath(), SaveDefaults::Content);
    engine::SceneManager::LoadScene("GameLevel_00");
    engine::Engine::Frame(kFrame);
    Autopilot::AttachTo(*engine::SceneManager::ActiveScene(), seed);
    for (int f = 0; f < 60 * 10; ++f) engine::Engine::Frame(kFrame);
    long long allocations = 0;
    int allocating = 0;
    const int frames = 60 * 60;
    for (int f = 0; f < frames; ++f) {
        SetAllocationTag(f);
        const long long before = AllocationCount();
        if (trace) TraceAllocations(true);
        engine::Engine::Frame(kFrame);
        if (trace) TraceAllocations(false);
        const long long made = AllocationCount() - before;
        allocations += made;
        allocating += made > 0 ? 1 : 0;
    }
    std::printf("autopilot battle, seed %d: %lld allocations in a minute of %d frames, in %d of them\n",
                static_cast<int>(seed), allocations, frames, allocating);
    if (trace) PrintAllocationTraces(stdout);
    std::fflush(stdout);
    engine::Engine::Shutdown();
}

}  // namespace

int main(int argc, char** argv) {
    bool allMeet = false;
    float seconds = 30.0f;
    bool battlesOnly = false;
    bool trace = false;
    int onlyShips = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--all-meet") == 0) {
            allMeet = true;
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::max(1.0f, static_cast<float>(std::atof(argv[++i])));
        } else if (std::strcmp(argv[i], "--battles") == 0) {
            battlesOnly = true;
        } else if (std::strcmp(argv[i], "--ships") == 0 && i + 1 < argc) {
            onlyShips = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--trace") == 0) {
            trace = true;
        } else {
            std::fprintf(stderr, "usage: %s [--all-meet] [--seconds S] [--battles] [--ships N] [--trace]\n", argv[0]);
            return 2;
        }
    }
    // The content's busiest wave has 12 ships at once; its shells in flight
    // stay under 10. Loads up to 120 ships and 800 shells, to see the growth.
    const Load loads[] = {Load{12, 80}, Load{48, 320}, Load{120, 800}};
    if (onlyShips != 0) {
        const Load* load = std::find_if(std::begin(loads), std::end(loads), [&](const Load& l) { return l.ships == onlyShips; });
        if (load == std::end(loads)) {
            std::fprintf(stderr, "%s: --ships is one of 12, 48 or 120\n", argv[0]);
            return 2;
        }
        Run(*load, allMeet, seconds, trace);
        return 0;
    }
    if (!battlesOnly) {
        for (const Load& load : loads) Run(load, allMeet, seconds, trace);
    }
    for (std::uint64_t seed : {1u, 2u, 3u}) CountAllocations(seed, trace);
    return 0;
}
