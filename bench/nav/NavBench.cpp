// Navigation costs on a battle-like sea: 120 agents chasing a moving target
// round islands on a 3x3 grid of jumping tiles, one tile jump, and, for the
// choice between per-agent A* and a shared flow field, one full flood of the
// sea (what a flow field towards a moving target pays each time it moves).
#include "bench/support/AllocationCounter.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavPathFinder.h"
#include "engine/nav/NavWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

using engine::IslandShape;
using engine::NavAgentHandle;
using engine::NavCrowd;
using engine::NavLayoutId;
using engine::NavTileId;
using engine::NavWorld;

// Sails a target across a sea of nine jumping tiles and times what navigation costs on it. Sea
// owns the scene: its constructor fills a NavWorld with random islands, AddAgents puts a crowd on
// it, and Frame moves the target, recycles tiles, hands out destinations and then steps the crowd.
// BM_ChaseFrame runs that loop after a warm-up and reports differences from counters taken just
// before timing. The other benchmarks use a Sea without agents and time a tile change, a raster
// rebuild, a path search or a flood.
constexpr float TileSize = 100.0f;
constexpr int TilesPerSide = 3;
constexpr float Span = TileSize * TilesPerSide;
constexpr int LayoutsPerTile = 4;

// Island layouts like the game's: a few rocks, a long island, and a U or a
// C-shaped bay that traps a ship steering straight.
std::vector<IslandShape> RandomLayout(std::mt19937& random) {
    // Tiles reach 50 from their centre; a centre at 35 plus a size of 10 comes to 45, so the
    // circles stay inside their own tile.
    std::uniform_real_distribution<float> place(-35.0f, 35.0f);
    std::uniform_real_distribution<float> size(4.0f, 10.0f);
    std::uniform_real_distribution<float> yaw(0.0f, 180.0f);
    std::vector<IslandShape> islands;
    for (int i = 0; i < 3; ++i) {
        islands.push_back(IslandShape::Circle({place(random), place(random)}, size(random)));
    }
    islands.push_back(IslandShape::Box({place(random), place(random)}, {size(random) * 2.0f, 3.0f}, yaw(random)));
    // Halved to within 17.5 of the middle, because the bay reaches 15 further: 32.5 at most.
    const glm::vec2 c{place(random) * 0.5f, place(random) * 0.5f};
    if (random() % 2 == 0) {
        islands.push_back(IslandShape::Box(c + glm::vec2(0.0f, 10.0f), {15.0f, 2.0f}, 0.0f));
        islands.push_back(IslandShape::Box(c + glm::vec2(-13.0f, 0.0f), {2.0f, 12.0f}, 0.0f));
        islands.push_back(IslandShape::Box(c + glm::vec2(13.0f, 0.0f), {2.0f, 12.0f}, 0.0f));
    } else {
        islands.push_back(IslandShape::Polygon({c + glm::vec2(-15, -15), c + glm::vec2(15, -15), c + glm::vec2(15, -10),
                                                c + glm::vec2(-9, -10), c + glm::vec2(-9, 10), c + glm::vec2(15, 10),
                                                c + glm::vec2(15, 15), c + glm::vec2(-15, 15)}));
    }
    return islands;
}

struct Sea {
    explicit Sea(std::uint32_t seed, float cellSize = 1.0f)
        : random(seed), world({TileSize, cellSize, 2.5f}), crowd(world) {
        std::vector<NavLayoutId> layouts;
        for (int i = 0; i < TilesPerSide * TilesPerSide * LayoutsPerTile; ++i) {
            layouts.push_back(world.AddLayout(RandomLayout(random)));
        }
        for (int z = 0; z < TilesPerSide; ++z) {
            for (int x = 0; x < TilesPerSide; ++x) {
                // Each tile gets four layouts of its own: x 2, z 1 starts at (3 + 2) * 4 = 20 and
                // takes 20 to 23.
                const int first = (z * TilesPerSide + x) * LayoutsPerTile;
                tiles.push_back(world.AddTile({(x - 1) * TileSize, (z - 1) * TileSize},
                                              std::span(layouts).subspan(static_cast<std::size_t>(first), LayoutsPerTile),
                                              static_cast<int>(random() % LayoutsPerTile)));
            }
        }
    }

    // Where the wave spawner puts a ship: on a circle round the target.
    void Spawn(NavAgentHandle handle) {
        std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
        std::uniform_real_distribution<float> radius(40.0f, 120.0f);
        engine::NavAgent& agent = *crowd.Agent(handle);
        agent.SetEnabled(false);
        // With the target 50 from the grid's middle, a point 120 further on lies 170 out, past the
        // edge at 150, and others fall on islands, hence the retries. After twenty misses the
        // agent keeps its old position, and Frame calls Spawn again if it is off the mesh.
        for (int attempt = 0; attempt < 20; ++attempt) {
            const float a = angle(random);
            const glm::vec2 p = target + glm::vec2(std::cos(a), std::sin(a)) * radius(random);
            if (world.IsWalkable(p)) {
                // A vec2 here is the sea plane, so its y is the world's z.
                agent.SetPosition({p.x, 0.0f, p.y});
                break;
            }
        }
        agent.SetEnabled(true);
    }

    void AddAgents(int count) {
        std::uniform_real_distribution<float> speed(6.0f, 12.0f);
        for (int i = 0; i < count; ++i) {
            agents.push_back(crowd.AddAgent({0.0f, 0.0f, 0.0f}));
            engine::NavAgent& agent = *crowd.Agent(agents.back());
            agent.SetSpeed(speed(random));
            agent.SetAngularSpeed(90.0f);
            agent.SetStoppingDistance(15.0f);
            agent.SetRadius(2.5f);
            Spawn(agents.back());
        }
    }

    // The sea tiles' rule: a tile more than half the grid behind the ship
    // jumps a whole grid ahead and shows a fresh layout.
    void RecycleTiles() {
        for (NavTileId tile : tiles) {
            glm::vec2 t = world.TileCentre(tile);
            const glm::vec2 before = t;
            // With the target at x 51, a tile at -100 is more than 150 behind and goes to 200. One
            // jump per axis is enough, since at 60 frames a second the target covers 8 / 60, about
            // 0.13 units, in a frame.
            if (target.x > t.x + Span * 0.5f) t.x += Span;
            if (target.x < t.x - Span * 0.5f) t.x -= Span;
            if (target.y > t.y + Span * 0.5f) t.y += Span;
            if (target.y < t.y - Span * 0.5f) t.y -= Span;
            if (t != before) {
                // BM_ChaseFrame turns version growth into jumps by halving it, counting one change
                // for each of these two calls; another world change here would upset that figure.
                world.MoveTile(tile, t);
                world.ShowLayout(tile, static_cast<int>(random() % LayoutsPerTile));
            }
        }
    }

    // One game frame: the target sails on, tiles recycle, every enemy is
    // given the target (and sent back if it finds itself off the sea).
    void Frame(float dt) {
        ++frames;
        time += dt;
        // The turn rate swings with time, which keeps the heading between 0.3 and about 0.3 + 2 *
        // 0.25 / 0.3 = 1.97 radians. Its sine stays positive there, so the target keeps gaining in
        // x and tiles keep having to jump.
        heading += 0.25f * std::sin(time * 0.3f) * dt;
        target += glm::vec2(std::sin(heading), std::cos(heading)) * 8.0f * dt;
        // Tiles come first, because a jump can take the water from under an agent, which the mesh
        // check below then finds.
        RecycleTiles();
        for (NavAgentHandle handle : agents) {
            if (!crowd.IsOnNavMesh(handle)) {
                ++respawns;
                Spawn(handle);
                continue;
            }
            engine::NavAgent& agent = *crowd.Agent(handle);
            agent.SetDestination({target.x, 0.0f, target.y});
            arrived += agent.Arrived() ? 1 : 0;
            // Taken before the step, so the position is where the previous step left the agent,
            // measured against the target's new place.
            distance += glm::length(glm::vec2(agent.Position().x, agent.Position().z) - target);
        }
        crowd.Step(dt);
    }

    std::mt19937 random;
    // Members are built in declaration order, and crowd is constructed from world, so world has to
    // stay above it.
    NavWorld world;
    NavCrowd crowd;
    std::vector<NavTileId> tiles;
    std::vector<NavAgentHandle> agents;
    glm::vec2 target{0.0f, 0.0f};
    float heading = 0.3f;
    float time = 0.0f;
    // How well the chase goes: agents at their stopping distance, their
    // mean distance to the target, and agents put back on the sea.
    long frames = 0;
    long arrived = 0;
    double distance = 0.0;
    long respawns = 0;
};

void BM_ChaseFrame(benchmark::State& state) {
    // The cell size comes in tenths because benchmark arguments are integers: 10 gives cells of
    // 1.0, 20 gives 2.0.
    Sea sea(7, static_cast<float>(state.range(1)) * 0.1f);
    sea.AddAgents(static_cast<int>(state.range(0)));
    const float dt = 1.0f / 60.0f;
    // Ten seconds of sailing before measuring, so that start-up work such as the first paths is
    // not counted.
    for (int i = 0; i < 600; ++i) {
        sea.Frame(dt);
    }
    std::vector<double> frames;
    // Reserved before the allocation count is read, and filled no further than its capacity, so
    // recording times adds no allocations. The 65,536 places exceed the 6000 iterations registered
    // below.
    frames.reserve(1 << 16);
    long searches = 0;
    long expansions = 0;
    long tileJumps = 0;
    const std::uint32_t versionBefore = sea.world.Version();
    const long framesBefore = sea.frames;
    const long arrivedBefore = sea.arrived;
    const double distanceBefore = sea.distance;
    const long respawnsBefore = sea.respawns;
    const std::uint64_t allocationsBefore = static_cast<std::uint64_t>(AllocationCount());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sea.Frame(dt);
        const auto end = std::chrono::steady_clock::now();
        if (frames.size() < frames.capacity()) {
            frames.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        searches += sea.crowd.SearchesLastStep();
        expansions += sea.crowd.ExpansionsLastStep();
    }
    const std::uint64_t allocations = static_cast<std::uint64_t>(AllocationCount()) - allocationsBefore;
    tileJumps = static_cast<long>(sea.world.Version() - versionBefore) / 2;
    std::sort(frames.begin(), frames.end());
    const auto n = static_cast<double>(state.iterations());
    // Indices into the sorted times: with 6000 samples the median is entry 3000 and the 99th
    // percentile entry 5940. At least one sample is needed.
    state.counters["p50_us"] = frames[frames.size() / 2];
    state.counters["p99_us"] = frames[frames.size() * 99 / 100];
    state.counters["max_us"] = frames.back();
    state.counters["searches/frame"] = static_cast<double>(searches) / n;
    state.counters["cells/frame"] = static_cast<double>(expansions) / n;
    state.counters["tile_jumps"] = static_cast<double>(tileJumps);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / n;
    const double agentFrames = static_cast<double>(sea.frames - framesBefore) * static_cast<double>(sea.agents.size());
    state.counters["arrived_share"] = static_cast<double>(sea.arrived - arrivedBefore) / agentFrames;
    state.counters["mean_distance_m"] = (sea.distance - distanceBefore) / agentFrames;
    state.counters["respawns"] = static_cast<double>(sea.respawns - respawnsBefore);
}
// Agents, then the cell size in tenths of a metre.
BENCHMARK(BM_ChaseFrame)
    ->Args({40, 10})
    ->Args({120, 10})
    ->Args({120, 20})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000);

void BM_TileJump(benchmark::State& state) {
    Sea sea(11);
    const NavTileId tile = sea.tiles[0];
    const glm::vec2 home = sea.world.TileCentre(tile);
    int layout = 0;
    bool away = false;
    for (auto _ : state) {
        // Going out and back makes each pass a real move, from (-100, -100) to (200, -100) and
        // home again, without drifting away.
        away = !away;
        sea.world.MoveTile(tile, away ? home + glm::vec2(Span, 0.0f) : home);
        sea.world.ShowLayout(tile, layout = (layout + 1) % LayoutsPerTile);
    }
}
BENCHMARK(BM_TileJump)->Unit(benchmark::kNanosecond);

// Paid once, at the next step after any number of jumps.
void BM_ComposeAfterJump(benchmark::State& state) {
    Sea sea(11);
    const NavTileId tile = sea.tiles[0];
    const glm::vec2 home = sea.world.TileCentre(tile);
    bool away = false;
    for (auto _ : state) {
        away = !away;
        sea.world.MoveTile(tile, away ? home + glm::vec2(Span, 0.0f) : home);
        benchmark::DoNotOptimize(sea.world.Raster().CellCount());
    }
}
BENCHMARK(BM_ComposeAfterJump)->Unit(benchmark::kMicrosecond);

// One A* search of the kind the agents make: from a spawn point on the
// circle to the target, round whatever islands lie between.
void BM_SearchFromSpawn(benchmark::State& state) {
    Sea sea(3);
    const engine::NavRaster& raster = sea.world.Raster();
    engine::NavPathFinder finder;
    std::vector<glm::vec2> corners;
    std::vector<glm::vec2> starts;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    // Starts are chosen outside the timed loop, and points on islands are thrown away until 64 are
    // found. The ring of 110 fits inside the grid, which ends 150 from the middle along each axis.
    while (starts.size() < 64) {
        const float a = angle(random);
        const glm::vec2 p = glm::vec2(std::cos(a), std::sin(a)) * 110.0f;
        if (raster.IsWalkableAt(p)) {
            starts.push_back(p);
        }
    }
    std::size_t i = 0;
    long expanded = 0;
    for (auto _ : state) {
        finder.FindPath(raster, starts[i++ % starts.size()], {1.5f, 2.5f}, 12000, corners, 48);
        expanded += finder.LastExpansions();
    }
    state.counters["cells/search"] = static_cast<double>(expanded) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SearchFromSpawn)->Unit(benchmark::kMicrosecond);

// The alternative design: a flow field is a Dijkstra flood of the whole sea
// from the target, needed again whenever the target enters a new cell.
void BM_FlowFieldFlood(benchmark::State& state) {
    Sea sea(3);
    const engine::NavRaster& raster = sea.world.Raster();
    const int w = raster.Width();
    const int h = raster.Height();
    std::vector<float> cost(static_cast<std::size_t>(w * h));
    std::vector<std::pair<float, int>> open;
    open.reserve(cost.size() * 2);
    // The standard heap calls put the largest element first; with greater the cheapest cell comes
    // first, as Dijkstra needs.
    const auto greater = std::greater<std::pair<float, int>>();
    int goalX = 0;
    int goalZ = 0;
    raster.CellOf({1.5f, 2.5f}, goalX, goalZ);
    const int goal = engine::NavPathFinder::NearestWalkable(raster, goalX, goalZ, 50);
    // Undoes the row-by-row index z * w + x: with w 300, index 905 is x 5, z 3. The flood starts
    // from this walkable cell, as the goal itself may be on an island.
    goalX = goal % w;
    goalZ = goal / w;
    long reached = 0;
    for (auto _ : state) {
        // The flood only lowers costs, so each pass has to begin from infinity again.
        std::fill(cost.begin(), cost.end(), std::numeric_limits<float>::infinity());
        open.clear();
        cost[static_cast<std::size_t>(raster.Index(goalX, goalZ))] = 0.0f;
        open.emplace_back(0.0f, raster.Index(goalX, goalZ));
        while (!open.empty()) {
            std::pop_heap(open.begin(), open.end(), greater);
            const auto [c, index] = open.back();
            open.pop_back();
            // Entries are not updated in place: when a cell gets cheaper a second one is pushed,
            // and the older, dearer one is dropped here.
            if (c > cost[static_cast<std::size_t>(index)]) {
                continue;
            }
            const int x = index % w;
            const int z = index / w;
            for (int dz = -1; dz <= 1; ++dz) {
                for (int dx = -1; dx <= 1; ++dx) {
                    // At the border x + dx can be -1 or w, and IsWalkable has to refuse those. A
                    // diagonal step also needs both cells beside it open, so the flood does not
                    // cut island corners.
                    if ((dx == 0 && dz == 0) || !raster.IsWalkable(x + dx, z + dz) ||
                        (dx != 0 && dz != 0 && (!raster.IsWalkable(x + dx, z) || !raster.IsWalkable(x, z + dz)))) {
                        continue;
                    }
                    const float next = c + ((dx != 0 && dz != 0) ? 1.41421356f : 1.0f);
                    const auto n = static_cast<std::size_t>(raster.Index(x + dx, z + dz));
                    if (next < cost[n]) {
                        cost[n] = next;
                        open.emplace_back(next, static_cast<int>(n));
                        std::push_heap(open.begin(), open.end(), greater);
                    }
                }
            }
        }
        benchmark::DoNotOptimize(cost.data());
        reached = std::count_if(cost.begin(), cost.end(), [](float c) { return std::isfinite(c); });
    }
    state.counters["cells_reached"] = static_cast<double>(reached);
}
BENCHMARK(BM_FlowFieldFlood)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
