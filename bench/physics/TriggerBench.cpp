// Trigger detection on a recorded battle: ours against Bullet's collision
// world and against testing every pair, with the pair sets checked equal
// and the heap allocations of a steady step counted.
//
//   build-physics/bin/physics_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "BattleLoad.h"
#include "BulletReference.h"
#include "bench/support/AllocationCounter.h"
#include "engine/physics/PhysicsWorld.h"



namespace {

// Replays recorded battles through three detectors and compares both their answers and their
// speed. Before any timing, main runs a check at scales 1 and 4 that steps our world and Bullet
// through each frame, compares their pairs with brute force, and ends the program if ours differ.
// The benchmarks then share the same cached recordings, looping over the frames for as long as the
// library asks. Our world and Bullet carry state from step to step, so both replay the whole
// battle once before they are timed.
constexpr float kDt = 0.02f;
constexpr int kFrames = 250;

const bench::BattleLoad& Load(int scale) {
    static std::map<int, std::unique_ptr<bench::BattleLoad>> loads;
    std::unique_ptr<bench::BattleLoad>& load = loads[scale];
    // Each scale is recorded on first use and kept until exit, so the detectors can hold plain
    // references to it. The seed follows the scale: 8 for scale 1, 11 for scale 4.
    if (!load) {
        load = std::make_unique<bench::BattleLoad>(bench::BattleLoad::Record(scale, kFrames, 7u + static_cast<unsigned>(scale)));
    }
    return *load;
}

// Our world holding the battle: one body per ship carrying its hull and
// range boxes; shells, pick-ups and the sea are placed by pose alone. Shapes
// are made in load order, so a shape's slot is its load index.
class OurBattle {
public:
    OurBattle(const bench::BattleLoad& load, float cellSize) : load_(load) {
        engine::PhysicsSettings settings;
        settings.cellSize = cellSize;
        world_ = std::make_unique<engine::PhysicsWorld>(settings);
        std::vector<engine::BodyId> bodies;
        // Bodies come first because the shapes below look theirs up by ship number. A shape with
        // ship -1 gets a default BodyId instead.
        for (int s = 0; s < load.ShipCount(); ++s) {
            bodies.push_back(world_->CreateBody(glm::vec3(0.0f)));
        }
        for (const bench::LoadShape& s : load.Shapes()) {
            const engine::BodyId body = s.ship >= 0 ? bodies[static_cast<std::size_t>(s.ship)] : engine::BodyId{};
            const engine::ShapeId id = s.kind == engine::ShapeKind::Box
                                           ? world_->CreateBox(s.centre, s.halfExtents, nullptr, body)
                                           : world_->CreateSphere(s.centre, s.halfExtents.x, nullptr, body);
            world_->SetTrigger(id, s.trigger);
            // ids_ runs parallel to the load's shapes; Step relies on that to give shape i the
            // pose recorded for i.
            ids_.push_back(id);
        }
    }

    void Step(int frame) {
        for (std::size_t i = 0; i < ids_.size(); ++i) {
            world_->SetPose(ids_[i], load_.PoseAt(frame, i));
        }
        world_->Step(kDt);
    }

    void Pairs(bench::PairList& out) const {
        out.clear();
        for (const engine::ContactEvent& e : world_->Contacts()) {
            // Counting a single phase keeps a pair from being listed once for each kind of event.
            // Nothing is sorted here, so the comparison relies on Contacts() giving pairs in
            // order, lower index first.
            if (e.phase == engine::ContactPhase::Stay) {
                out.emplace_back(e.a.index, e.b.index);
            }
        }
    }

    std::size_t EventCount() const { return world_->Contacts().size(); }

private:
    const bench::BattleLoad& load_;
    std::unique_ptr<engine::PhysicsWorld> world_;
    std::vector<engine::ShapeId> ids_;
};

// Walks two sorted lists in step and counts the entries found in only one of them. For
// {(1,2),(3,4)} against {(1,2),(5,6)} one pair is common, giving 2 + 2 - 2 = 2: one missing and
// one extra. A duplicate counts too, as each entry is matched at most once.
std::size_t Mismatches(const bench::PairList& expected, const bench::PairList& got) {
    std::size_t common = 0;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < expected.size() && j < got.size()) {
        if (expected[i] == got[j]) {
            ++common, ++i, ++j;
        } else if (expected[i] < got[j]) {
            ++i;
        } else {
            ++j;
        }
    }
    return expected.size() + got.size() - 2 * common;
}

// Checks both detectors against brute force on every frame and counts our
// allocations on a second replay, once the buffers have grown.
void Verify(int scale, float cellSize) {
    const bench::BattleLoad& load = Load(scale);
    OurBattle ours(load, cellSize);
    bench::BulletReference bullet(load);
    bench::PairList expected, got;
    std::size_t pairs = 0, ourMismatch = 0, bulletMismatch = 0;
    for (int f = 0; f < load.Frames(); ++f) {
        load.BruteForcePairs(f, expected);
        pairs += expected.size();
        ours.Step(f);
        // One list serves both detectors, since each Pairs call clears it before filling it.
        ours.Pairs(got);
        ourMismatch += Mismatches(expected, got);
        bullet.Step(f);
        bullet.Pairs(got);
        bulletMismatch += Mismatches(expected, got);
    }
    // Read after the first full replay, so growth during that replay is left out. Only our Step
    // runs until the next reading, which keeps Bullet and the pair lists out of the count. The
    // jump from the last frame back to frame 0 is included.
    const std::size_t before = static_cast<std::size_t>(AllocationCount());
    for (int f = 0; f < load.Frames(); ++f) {
        ours.Step(f);
    }
    const std::size_t allocations = static_cast<std::size_t>(AllocationCount()) - before;
    std::printf("battle x%d: %zu shapes, %.1f reporting pairs a frame; ours differs from brute force in %zu pairs, "
                "Bullet in %zu (over %d frames); ours allocated %zu times in %d steady steps\n",
                scale, load.Shapes().size(), static_cast<double>(pairs) / load.Frames(), ourMismatch, bulletMismatch,
                load.Frames(), allocations, load.Frames());
    // Only our own mismatches are fatal; Bullet's are just printed. Exiting here means no timings
    // appear for a detector that gives other pairs.
    if (ourMismatch != 0) {
        std::fprintf(stderr, "our pairs differ from brute force\n");
        std::exit(1);
    }
}

void BM_Ours(benchmark::State& state) {
    const bench::BattleLoad& load = Load(static_cast<int>(state.range(0)));
    OurBattle ours(load, static_cast<float>(state.range(1)));
    // One untimed replay lets the buffers grow, so allocs/step describes the steady state.
    for (int f = 0; f < load.Frames(); ++f) {
        ours.Step(f);
    }
    int frame = 0;
    std::size_t before = static_cast<std::size_t>(AllocationCount());
    for (auto _ : state) {
        ours.Step(frame);
        // Using the event count keeps the compiler from discarding the result of the step.
        benchmark::DoNotOptimize(ours.EventCount());
        // Wraps from frame 249 to 0, as the library may ask for more iterations than there are
        // frames.
        frame = (frame + 1) % load.Frames();
    }
    state.counters["allocs/step"] =
        static_cast<double>(static_cast<std::size_t>(AllocationCount()) - before) / static_cast<double>(state.iterations());
}

void BM_Bullet(benchmark::State& state) {
    const bench::BattleLoad& load = Load(static_cast<int>(state.range(0)));
    bench::BulletReference bullet(load);
    // Gives Bullet the same untimed replay as ours, so neither is charged for its first pass.
    for (int f = 0; f < load.Frames(); ++f) {
        bullet.Step(f);
    }
    int frame = 0;
    for (auto _ : state) {
        bullet.Step(frame);
        frame = (frame + 1) % load.Frames();
    }
}

void BM_BruteForce(benchmark::State& state) {
    const bench::BattleLoad& load = Load(static_cast<int>(state.range(0)));
    bench::PairList pairs;
    int frame = 0;
    for (auto _ : state) {
        // Each frame is answered from the recording alone, so no warm-up replay is needed; the
        // list is reused to avoid a fresh allocation each time.
        load.BruteForcePairs(frame, pairs);
        benchmark::DoNotOptimize(pairs.data());
        frame = (frame + 1) % load.Frames();
    }
}

// Two scales times seven cell sizes make 14 runs; range(0) is the scale and range(1) the cell
// size.
BENCHMARK(BM_Ours)
    ->ArgsProduct({{1, 4}, {8, 12, 16, 24, 32, 48, 64}})
    ->ArgNames({"scale", "cell"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bullet)->Arg(1)->Arg(4)->ArgName("scale")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BruteForce)->Arg(1)->Arg(4)->ArgName("scale")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const float cellSize = engine::PhysicsSettings{}.cellSize;
    // Runs before the library reads its flags, so a benchmark filter cannot skip the check. It
    // also records both scales up front, outside any timing.
    Verify(1, cellSize);
    Verify(4, cellSize);
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv; anything left over is reported and stops
    // the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
