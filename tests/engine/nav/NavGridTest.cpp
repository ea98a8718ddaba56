// Island footprints rasterised into a tile's walkable grid.
#include "engine/nav/NavGrid.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::IslandShape;
using engine::NavGrid;
using engine::NavGridSettings;

// Builds walkable grids from island shapes and asks cell by cell whether a point given from the
// tile's centre is open water. A table of named points covers circles, turned boxes and a concave
// polygon with their clearance. A second test passes unusable shapes and settings and expects a
// usable or empty grid together with a log line.
struct CellCase {
    const char* name;
    glm::vec2 point;
    bool walkable;
};

TEST(NavGrid, ShapesBlockTheirCellsPlusClearance) {
    // Clearance 2: a circle of radius 5 blocks out to 7, a box 4 wide out to 4.
    const std::vector<IslandShape> islands = {
        IslandShape::Circle({-25.0f, 0.0f}, 5.0f),
        IslandShape::Box({20.0f, 20.0f}, {4.0f, 1.0f}, 90.0f),  // turned: long along z
        // A C open towards +x: its notch stays water.
        IslandShape::Polygon({{0, -40}, {20, -40}, {20, -36}, {6, -36}, {6, -24}, {20, -24}, {20, -20}, {0, -20}}),
    };
    // The settings are the tile's side, the cell's side and the clearance, so cells of 1 across
    // 100 give 100 a side, and the tile ends 50 from its centre.
    const NavGrid grid = NavGrid::Build({100.0f, 1.0f, 2.0f}, islands);
    ASSERT_EQ(grid.CellsPerSide(), 100);
    // The points are cell centres. The circle blocks out to 7, so 6.5 away is shut and 8.5 is
    // open. Across the turned box 3.5 lies beyond 1 plus 2. In the notch, 1.5 from an arm is shut
    // and 5.5 is open.
    const CellCase cases[] = {
        {"circle centre", {-25.5f, 0.5f}, false},
        {"circle within clearance", {-18.5f, 0.5f}, false},
        {"circle beyond clearance", {-16.5f, 0.5f}, true},
        {"turned box along its length", {20.5f, 23.5f}, false},
        {"turned box off its narrow side", {23.5f, 20.5f}, true},
        {"polygon wall", {2.5f, -30.5f}, false},
        {"polygon notch, clear of both arms", {14.5f, -30.5f}, true},
        {"polygon notch, within clearance of an arm", {14.5f, -34.5f}, false},
        {"open sea", {40.5f, 40.5f}, true},
        {"outside the tile", {50.5f, 0.5f}, false},
    };
    for (const CellCase& c : cases) {
        EXPECT_EQ(grid.IsWalkableLocal(c.point), c.walkable) << c.name;
    }
}

TEST(NavGrid, BadInputGivesDefinedGridsAndLogLines) {
    engine::LogCapture log;
    const std::vector<IslandShape> broken = {
        IslandShape::Circle({0.0f, 0.0f}, -3.0f),
        IslandShape::Polygon({{0, 0}, {1, 1}}),
        IslandShape::Box({0.0f, 0.0f}, {0.0f, 5.0f}, 0.0f),
    };
    const NavGrid grid = NavGrid::Build({10.0f, 1.0f, 0.0f}, broken);
    // Ten by ten cells, none of them blocked.
    EXPECT_EQ(grid.WalkableCount(), 100) << "unusable islands block nothing";
    EXPECT_EQ(log.Count("island"), 3);

    const NavGrid empty = NavGrid::Build({10.0f, 0.0f, 0.0f}, {});
    EXPECT_TRUE(empty.Empty());
    // An empty grid has no cell to look up and must answer no for every point.
    EXPECT_FALSE(empty.IsWalkableLocal({0.0f, 0.0f}));
    EXPECT_TRUE(log.Contains("grid settings not usable"));

    // Cells of 3 do not fit 10: three cells of 3.33 instead.
    const NavGrid stretched = NavGrid::Build({10.0f, 3.0f, 0.0f}, {});
    EXPECT_EQ(stretched.CellsPerSide(), 3);
    // The cell size is stretched so that whole cells still cover the tile exactly from edge to
    // edge.
    EXPECT_FLOAT_EQ(stretched.CellSize(), 10.0f / 3.0f);
    EXPECT_TRUE(log.Contains("does not divide"));
}

}  // namespace
