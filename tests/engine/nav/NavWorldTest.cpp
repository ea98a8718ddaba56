// Sea tiles: where the sea is walkable, tile jumps, layout swaps and the
// change history that tells paths when to search again.
#include "engine/nav/NavWorld.h"

#include "NavTestSea.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using engine::IslandShape;
using engine::NavLayoutId;
using engine::NavTileId;
using engine::NavWorld;

// Builds a sea of two touching tiles, each able to show a rock or open water, and checks how tile
// moves and layout swaps change where the sea is walkable. Tests on the fixture start from a fresh
// pair, then question the world by point, by raster or by change history. The last test builds its
// own world, because it needs settings the fixture does not use.
class NavWorldTest : public ::testing::Test {
protected:
    // Layout shapes are relative to their tile, so the rock at (0, 0) lies at (-50, 0) in the sea.
    // With a tile size of 100, west covers x from -100 to 0 and east from 0 to 100.
    NavWorldTest() : world(navtest::SeaSettings()) {
        const std::vector<IslandShape> rock = {IslandShape::Circle({0.0f, 0.0f}, 10.0f)};
        rockLayout = world.AddLayout(rock);
        openLayout = world.AddLayout({});
        const NavLayoutId layouts[] = {rockLayout, openLayout};
        west = world.AddTile({-50.0f, 0.0f}, layouts, 0);
        east = world.AddTile({50.0f, 0.0f}, layouts, 1);
    }

    // The composed cells must agree with the per-tile answer everywhere.
    void ExpectRasterMatchesTiles() {
        // Steps of 3.7 over cells of 1 land at varying places inside the cells, and the range
        // still covers a tile moved to x = 150 or added at z = 100. ASSERT_EQ leaves only this
        // helper at the first mismatch; the calling test goes on.
        const engine::NavRaster& raster = world.Raster();
        for (float z = -160.0f; z < 160.0f; z += 3.7f) {
            for (float x = -260.0f; x < 260.0f; x += 3.7f) {
                ASSERT_EQ(raster.IsWalkableAt({x, z}), world.IsWalkable({x, z})) << x << ", " << z;
            }
        }
    }

    NavWorld world;
    NavLayoutId rockLayout = 0;
    NavLayoutId openLayout = 0;
    NavTileId west = 0;
    NavTileId east = 0;
};

TEST_F(NavWorldTest, WalkableOnlyOverSeaCellsOfSomeTile) {
    struct Case {
        const char* name;
        glm::vec3 position;
        bool onMesh;
    };
    // The rock's radius 10 plus the clearance 1.5 blocks water up to 11.5 from its centre, so 10.6
    // is refused and 12.2 is sea. Both tiles end at z = 50, just short of 50.5.
    const Case cases[] = {
        {"open water of the west tile", {-80.0f, 0.0f, 30.0f}, true},
        {"on the west tile's rock", {-50.0f, 0.0f, 0.0f}, false},
        {"in the rock's clearance", {-50.0f, 0.0f, 10.6f}, false},
        {"just past the clearance", {-50.0f, 0.0f, 12.2f}, true},
        {"east tile shows open water where the rock would be", {50.0f, 0.0f, 0.0f}, true},
        {"height does not matter", {-80.0f, 7.0f, 30.0f}, true},
        {"beyond every tile", {150.0f, 0.0f, 0.0f}, false},
        {"past the north edge", {0.0f, 0.0f, 50.5f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(world.IsOnNavMesh(c.position), c.onMesh) << c.name;
    }
    ExpectRasterMatchesTiles();
}

TEST_F(NavWorldTest, JumpsAndLayoutSwapsMoveTheWalkableCells) {
    ASSERT_TRUE(world.MoveTile(west, {150.0f, 0.0f}));
    EXPECT_FALSE(world.IsWalkable({-80.0f, 30.0f})) << "the old place is no longer sea";
    EXPECT_FALSE(world.IsWalkable({150.0f, 0.0f})) << "the rock came along";
    ExpectRasterMatchesTiles();

    // The second argument is a place in the tile's own layout list, not a layout id: entry 0 is
    // the rock, entry 1 the open water.
    ASSERT_TRUE(world.ShowLayout(west, 1));
    EXPECT_TRUE(world.IsWalkable({150.0f, 0.0f}));
    ASSERT_TRUE(world.ShowLayout(east, 0));
    EXPECT_FALSE(world.IsWalkable({50.0f, 0.0f}));
    ExpectRasterMatchesTiles();
}

TEST_F(NavWorldTest, ChangeHistoryCoversOnlyTheChangedTiles) {
    const std::uint32_t before = world.Version();
    const glm::vec2 nearWest[2] = {{-90.0f, -10.0f}, {-60.0f, 10.0f}};
    const glm::vec2 nearEast[2] = {{60.0f, -10.0f}, {90.0f, 10.0f}};
    EXPECT_FALSE(world.ChangedSince(before, nearWest[0], nearWest[1]));

    world.ShowLayout(east, 0);
    EXPECT_TRUE(world.ChangedSince(before, nearEast[0], nearEast[1]));
    EXPECT_FALSE(world.ChangedSince(before, nearWest[0], nearWest[1]));

    // A jump touches both where the tile was and where it lands.
    const std::uint32_t afterSwap = world.Version();
    // The tile leaves x 0 to 100 and lands on -200 to -100, so the west box, which starts at -90,
    // is outside both areas.
    world.MoveTile(east, {-150.0f, 0.0f});
    EXPECT_TRUE(world.ChangedSince(afterSwap, nearEast[0], nearEast[1]));
    EXPECT_TRUE(world.ChangedSince(afterSwap, {-180.0f, 0.0f}, {-170.0f, 5.0f}));
    EXPECT_FALSE(world.ChangedSince(afterSwap, nearWest[0], nearWest[1]));

    // Beyond what the history keeps, everything counts as changed.
    const std::uint32_t old = world.Version();
    // These swaps happen at x -200 to -100, away from the west box, so the answer below can turn
    // true only because the history no longer reaches back to the old version.
    for (int i = 0; i < 200; ++i) {
        world.ShowLayout(east, i % 2);
    }
    EXPECT_TRUE(world.ChangedSince(old, nearWest[0], nearWest[1]));
}

TEST_F(NavWorldTest, BadRequestsAreRefusedWithALogLine) {
    engine::LogCapture log;
    EXPECT_FALSE(world.MoveTile(7, {0.0f, 0.0f}));
    EXPECT_FALSE(world.ShowLayout(west, 2));
    EXPECT_FALSE(world.MoveTile(west, {std::numeric_limits<float>::quiet_NaN(), 0.0f}));
    EXPECT_EQ(log.Count("Nav:"), 3);
    EXPECT_FALSE(world.IsWalkable({-50.0f, 0.0f})) << "the refused requests changed nothing";

    const NavLayoutId unknown[] = {42};
    const NavTileId bare = world.AddTile({0.0f, 100.0f}, unknown);
    EXPECT_TRUE(log.Contains("unknown layout"));
    EXPECT_EQ(world.TileLayoutCount(bare), 0);
    EXPECT_FALSE(world.IsWalkable({0.0f, 100.0f}));

    world.MoveTile(bare, {0.3f, 100.0f});
    EXPECT_TRUE(log.Contains("off the cell lattice"));
    ExpectRasterMatchesTiles();
}

// Settings no grid can be made from (a tile far larger than any sea) give a
// sea with no walkable water, whose tiles are placed and moved without a
// cell index worked out from that size (UndefinedBehaviorSanitizer, in
// tools/test-asan, tells a conversion past an int).
TEST(NavWorldSettings, UnusableSizesGiveASeaWithNothingWalkable) {
    engine::LogCapture log;
    engine::NavGridSettings settings = navtest::SeaSettings();
    settings.tileSize = 88e8f;
    NavWorld huge(settings);
    const NavLayoutId open = huge.AddLayout({});
    const NavLayoutId layouts[] = {open};
    const NavTileId tile = huge.AddTile({50.0f, 0.0f}, layouts, 0);
    // The layout has no islands, so with usable settings this point would be water. The move
    // itself still succeeds, while the point query and the raster must both deny the water.
    EXPECT_TRUE(huge.MoveTile(tile, {150.0f, 0.0f}));
    EXPECT_FALSE(huge.IsWalkable({150.0f, 0.0f}));
    EXPECT_FALSE(huge.Raster().IsWalkableAt({150.0f, 0.0f}));
    EXPECT_TRUE(log.Contains("grid settings not usable"));
}

}  // namespace
