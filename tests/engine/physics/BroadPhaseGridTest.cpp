// The grid broad phase finds exactly the overlapping bounds, each pair once.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BroadPhaseGrid.h"

namespace engine {
namespace {

// Checks the grid's pairs against a plain comparison of all boxes, first by bounds alone and then
// with collision layers deciding which pairs count. The grid may report pairs in any order, so its
// result is turned into sorted standard pairs before it is compared with the brute-force list. The
// remaining tests cover the rules of the layer matrix and the refusal of bad cell sizes.
std::vector<std::pair<std::uint32_t, std::uint32_t>> Sorted(const std::vector<IndexPair>& pairs) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    for (const IndexPair& p : pairs) {
        out.emplace_back(p.first, p.second);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// With j always above i, the pairs come out smaller index first and already in sorted order, so
// the list can be compared with a sorted result as it is.
std::vector<std::pair<std::uint32_t, std::uint32_t>> BruteForce(const std::vector<Aabb>& bounds) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    for (std::uint32_t i = 0; i < bounds.size(); ++i) {
        for (std::uint32_t j = i + 1; j < bounds.size(); ++j) {
            if (Overlaps(bounds[i], bounds[j])) {
                out.emplace_back(i, j);
            }
        }
    }
    return out;
}

// Boxes of mixed sizes over positive and negative coordinates, boxes that
// sit exactly on cell borders, and two huge flat ones (the sea).
std::vector<Aabb> Scene(unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pos(-150.0f, 150.0f);
    std::uniform_real_distribution<float> size(0.1f, 30.0f);
    std::vector<Aabb> bounds;
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 c(pos(rng), pos(rng) * 0.1f, pos(rng));
        // Every seventh box can reach 60 each way along z instead of 9, which mixes long boxes
        // that cross many cells with short ones.
        const glm::vec3 h(size(rng), size(rng) * 0.2f, i % 7 == 0 ? size(rng) * 2 : size(rng) * 0.3f);
        bounds.push_back({c - h, c + h});
    }
    // These two share only the edge at x = 0, z = 0. Whether touching counts is left to Overlaps,
    // and the grid must give the same answer.
    bounds.push_back({{-16, 0, -16}, {0, 1, 0}});
    bounds.push_back({{0, 0, 0}, {16, 1, 16}});
    bounds.push_back({{-1000, -2, -1000}, {1000, 0, 1000}});
    bounds.push_back({{-500, -1, 0}, {500, -0.5f, 2}});
    return bounds;
}

struct GridCase {
    float cellSize;
    int largeSpan;
    unsigned seed;
};

class BroadPhaseGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(BroadPhaseGridTest, FindsTheSamePairsAsBruteForceEachOnce) {
    const GridCase& c = GetParam();
    BroadPhaseGrid grid(c.cellSize, c.largeSpan);
    std::vector<IndexPair> pairs;
    const std::vector<Aabb> bounds = Scene(c.seed);
    // Twice, so the second run works on reused buffers.
    for (int run = 0; run < 2; ++run) {
        grid.FindPairs(bounds, pairs);
        const auto found = Sorted(pairs);
        // Sorting puts equal pairs side by side, so one look at neighbours finds a repeat. A pair
        // reported as (2, 5) and again as (5, 2) would slip past this, which is why the index
        // order is checked as well.
        EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "a pair reported twice";
        EXPECT_EQ(found, BruteForce(bounds));
        for (const IndexPair& p : pairs) {
            EXPECT_LT(p.first, p.second);
        }
    }
}

// Cell sizes run from 4, where many boxes span several cells, to 1000, wider than the whole spread
// of the random boxes. Each case also has its own seed, and so its own scene.
INSTANTIATE_TEST_SUITE_P(CellSizes, BroadPhaseGridTest,
                         ::testing::Values(GridCase{16, 4, 1}, GridCase{4, 2, 2}, GridCase{64, 4, 3},
                                           GridCase{1000, 1, 4}, GridCase{8, 100, 5}));

// Layers: the same scene spread over a few layers, with matrices from
// "all meet" to "none meet", against brute force that asks the matrix.
struct LayerCase {
    const char* name;
    // A function rather than a matrix, so the matrix is built when the test runs and not when the
    // cases are registered.
    CollisionMatrix (*matrix)();
};

CollisionMatrix AllMeet() { return {}; }
CollisionMatrix NoneMeet() {
    CollisionMatrix m;
    for (int l = 0; l < kCollisionLayerCount; ++l) m.Isolate(l);
    return m;
}
// As the battle has it: layers that meet one other layer, one that meets
// only itself, and layer 0 meeting everything.
CollisionMatrix Sparse() {
    CollisionMatrix m = NoneMeet();
    for (int l = 0; l < kCollisionLayerCount; ++l) m.SetMeet(0, l, true);
    // Meeting another layer does not include meeting one's own: two boxes on layer 1 are no pair
    // here, while two on layer 5 are.
    m.SetMeet(1, 2, true);
    m.SetMeet(3, 4, true);
    m.SetMeet(5, 5, true);
    m.SetMeet(6, 31, true);
    return m;
}

class BroadPhaseLayersTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(BroadPhaseLayersTest, FindsOnlyThePairsWhoseLayersMeet) {
    const CollisionMatrix matrix = GetParam().matrix();
    const std::vector<Aabb> bounds = Scene(11);
    std::vector<std::uint8_t> layers;
    const std::uint8_t used[] = {0, 1, 2, 3, 4, 5, 6, 31};
    // One layer per box, at the same index. The i / 3 term breaks up the plain cycle of eight:
    // boxes 0 to 4 take places 0, 7, 6, 6 and 5, which are layers 0, 31, 6, 6 and 5.
    for (std::size_t i = 0; i < bounds.size(); ++i) layers.push_back(used[(i * 7 + i / 3) % 8]);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> expected;
    // Filtering keeps the sorted order, so the expected list needs no sort of its own.
    for (const auto& p : BruteForce(bounds)) {
        if (matrix.Meets(layers[p.first], layers[p.second])) expected.push_back(p);
    }
    BroadPhaseGrid grid(16.0f, 4);
    std::vector<IndexPair> pairs;
    for (int run = 0; run < 2; ++run) {
        grid.FindPairs(bounds, layers, matrix, pairs);
        const auto found = Sorted(pairs);
        EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "a pair reported twice";
        EXPECT_EQ(found, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Matrices, BroadPhaseLayersTest,
                         ::testing::Values(LayerCase{"AllMeet", AllMeet}, LayerCase{"NoneMeet", NoneMeet},
                                           LayerCase{"Sparse", Sparse}),
                         [](const ::testing::TestParamInfo<LayerCase>& param) { return std::string(param.param.name); });

TEST(CollisionMatrixTest, MeetingIsSymmetricAndLayersOutsideTheRangeMeetNothing) {
    CollisionMatrix m;
    EXPECT_TRUE(m.Meets(3, 17));
    m.SetMeet(3, 17, false);
    EXPECT_FALSE(m.Meets(17, 3));
    EXPECT_TRUE(m.Meets(3, 3));
    // Isolating a layer also stops it meeting itself, which clearing its meeting with layer 17 did
    // not do.
    m.Isolate(3);
    EXPECT_FALSE(m.Meets(3, 3));
    EXPECT_FALSE(m.Meets(0, 3));
    EXPECT_TRUE(m.Meets(0, 4));
    EXPECT_FALSE(m.Meets(-1, 0));
    EXPECT_FALSE(m.Meets(0, 32));
    m.SetMeet(32, 0, false);  // ignored
    // Only bit 3 is cleared, by isolating layer 3. The call with layer 32 must leave no trace in
    // layer 0's mask.
    EXPECT_EQ(m.MaskOf(0), ~(1u << 3));
}

TEST(BroadPhaseGridSettingsTest, RefusesACellSizeThatIsNotPositive) {
    LogCapture log;
    BroadPhaseGrid grid(10.0f);
    // Zero and a negative size must each leave the 10 from the constructor in place, with two log
    // lines in all.
    grid.SetCellSize(0.0f);
    grid.SetCellSize(-3.0f);
    EXPECT_EQ(grid.CellSize(), 10.0f);
    EXPECT_EQ(log.Count("cell size"), 2);
}

}  // namespace
}  // namespace engine
