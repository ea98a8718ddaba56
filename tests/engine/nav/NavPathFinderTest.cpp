// Sight lines and A* paths on the composed cells of the sea.
#include "engine/nav/NavPathFinder.h"

#include "NavTestSea.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::IslandShape;
using engine::NavPathFinder;
using engine::NavPathStatus;
using engine::NavWorld;

// Every leg of a path, from the start through each corner, must be clear.
void ExpectClearLegs(const engine::NavRaster& raster, glm::vec2 start, const std::vector<glm::vec2>& corners) {
    // The start is not among the corners, so the first leg begins here.
    glm::vec2 from = start;
    for (const glm::vec2& corner : corners) {
        EXPECT_TRUE(NavPathFinder::LineOfSight(raster, from, corner))
            << "(" << from.x << ", " << from.y << ") -> (" << corner.x << ", " << corner.y << ")";
        from = corner;
    }
}

// One tile with the U island in the middle and a closed basin in a corner. The finder and the
// corner list are used for several searches in a row, so each search has to replace what the last
// one left.
class NavPathFinderTest : public ::testing::Test {
protected:
    NavPathFinderTest() : world({100.0f, 1.0f, 1.5f}) {
        std::vector<IslandShape> islands = navtest::UIsland({0.0f, 0.0f});
        // A ring of boxes walling in a basin around (-35, -35).
        islands.push_back(IslandShape::Box({-35.0f, -27.0f}, {8.0f, 1.0f}, 0.0f));
        // Half sizes again: the long boxes run from x -43 to -27 and meet the side boxes there, so
        // the ring has no gap at its corners.
        islands.push_back(IslandShape::Box({-35.0f, -43.0f}, {8.0f, 1.0f}, 0.0f));
        islands.push_back(IslandShape::Box({-27.0f, -35.0f}, {1.0f, 8.0f}, 0.0f));
        islands.push_back(IslandShape::Box({-43.0f, -35.0f}, {1.0f, 8.0f}, 0.0f));
        const engine::NavLayoutId layout = world.AddLayout(islands);
        // The span points at the single local layout id, a list of one.
        world.AddTile({0.0f, 0.0f}, std::span(&layout, 1));
    }

    NavWorld world;
    NavPathFinder finder;
    std::vector<glm::vec2> corners;
};

TEST_F(NavPathFinderTest, LineOfSight) {
    const engine::NavRaster& raster = world.Raster();
    struct Case {
        const char* name;
        glm::vec2 from;
        glm::vec2 to;
        bool clear;
    };
    const Case cases[] = {
        {"open water", {-40.0f, 20.0f}, {40.0f, 40.0f}, true},
        {"into the pocket of the U", {0.0f, -30.0f}, {0.0f, 0.0f}, true},
        {"through the back of the U", {0.0f, -30.0f}, {0.0f, 30.0f}, false},
        {"through an arm", {-30.0f, 0.0f}, {30.0f, 0.0f}, false},
        {"past the arm's tip", {-30.0f, -20.0f}, {30.0f, -20.0f}, true},
        {"ending on the island", {0.0f, 30.0f}, {0.0f, 10.0f}, false},
        {"ending off the sea", {0.0f, 30.0f}, {0.0f, 60.0f}, false},
        {"a single point", {20.0f, 20.0f}, {20.0f, 20.0f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NavPathFinder::LineOfSight(raster, c.from, c.to), c.clear) << c.name;
        // The answer must not depend on the end the line is walked from; where a line touches a
        // cell's edge or corner, the two directions could easily pick different cells.
        EXPECT_EQ(NavPathFinder::LineOfSight(raster, c.to, c.from), c.clear) << c.name << ", backwards";
    }
}

TEST_F(NavPathFinderTest, LineOfSightNeverSqueezesBetweenDiagonalCells) {
    NavWorld checker({4.0f, 1.0f, 0.0f});
    // Cells (1, 2) and (2, 1) blocked: only their corner touches at (0, 0).
    const std::vector<IslandShape> blocks = {IslandShape::Box({-0.5f, 0.5f}, {0.4f, 0.4f}, 0.0f),
                                             IslandShape::Box({0.5f, -0.5f}, {0.4f, 0.4f}, 0.0f)};
    const engine::NavLayoutId layout = checker.AddLayout(blocks);
    checker.AddTile({0.0f, 0.0f}, std::span(&layout, 1));
    const engine::NavRaster& raster = checker.Raster();
    // This diagonal passes exactly through the corner the two blocked cells share. The cells on
    // the line itself are open, so a walk that steps diagonally would wrongly let it through.
    EXPECT_FALSE(NavPathFinder::LineOfSight(raster, {-1.5f, -1.5f}, {1.5f, 1.5f}));
    // Straight down the open first column, to show that the grid is not simply blocked everywhere.
    EXPECT_TRUE(NavPathFinder::LineOfSight(raster, {-1.5f, 1.5f}, {-1.5f, -1.5f}));
}

TEST_F(NavPathFinderTest, PathGoesRoundTheConcaveIsland) {
    const glm::vec2 start{0.0f, -5.0f};  // deep in the pocket
    const glm::vec2 goal{0.0f, 30.0f};
    // The two numbers are the most cells to expand and the most corners to return. The tile has
    // 10000 cells, so 100000 never cuts this search short.
    ASSERT_EQ(finder.FindPath(world.Raster(), start, goal, 100000, corners, 32), NavPathStatus::Found);
    ASSERT_FALSE(corners.empty());
    // The path ends on the goal itself, not on the centre of its cell.
    EXPECT_EQ(corners.back(), goal);
    ExpectClearLegs(world.Raster(), start, corners);
    float length = 0.0f;
    glm::vec2 from = start;
    for (const glm::vec2& corner : corners) {
        length += glm::length(corner - from);
        from = corner;
    }
    // Out of the pocket (~14), round an arm (~30), up behind (~30): well under
    // a detour, well over the straight 35.
    EXPECT_GT(length, 60.0f);
    EXPECT_LT(length, 85.0f);
    EXPECT_LE(corners.size(), 6u) << "string pulling leaves only the turns";
}

TEST_F(NavPathFinderTest, UnreachableGoalsEndAtTheNearestWater) {
    const engine::NavRaster& raster = world.Raster();
    struct Case {
        const char* name;
        glm::vec2 start;
        glm::vec2 goal;
        NavPathStatus status;
        float endWithin;  // of the goal
    };
    // A goal on land or off the sea is first moved to the nearest water, so reaching that counts
    // as Found. The basin's goal is water already but closed in, hence Partial: the nearest
    // outside water is about 8 + 1 + 1.5 = 10.5 away, within the 12 allowed. From z 70 to the
    // sea's edge at 50 it is 20, within 21.
    const Case cases[] = {
        {"goal on the island", {0.0f, 30.0f}, {0.0f, 10.0f}, NavPathStatus::Found, 5.0f},
        {"goal inside the walled basin", {0.0f, 30.0f}, {-35.0f, -35.0f}, NavPathStatus::Partial, 12.0f},
        {"goal off the sea", {0.0f, 30.0f}, {0.0f, 70.0f}, NavPathStatus::Found, 21.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(finder.FindPath(raster, c.start, c.goal, 100000, corners, 32), c.status) << c.name;
        ASSERT_FALSE(corners.empty()) << c.name;
        EXPECT_LT(glm::length(corners.back() - c.goal), c.endWithin) << c.name;
        EXPECT_TRUE(raster.IsWalkableAt(corners.back())) << c.name;
        ExpectClearLegs(raster, c.start, corners);
    }
    EXPECT_EQ(finder.FindPath(raster, {0.0f, 10.0f}, {0.0f, 30.0f}, 100000, corners, 32), NavPathStatus::Found)
        << "a start on a shore leaves from the nearest water";

    // A world without tiles has no water to move the start or the goal to.
    NavWorld noSea(navtest::SeaSettings());
    EXPECT_EQ(finder.FindPath(noSea.Raster(), {0.0f, 0.0f}, {0.0f, 30.0f}, 100000, corners, 32), NavPathStatus::Failed);
    // The list still held the previous path, so a failed search has to clear it.
    EXPECT_TRUE(corners.empty());
}

TEST_F(NavPathFinderTest, LimitsCutTheSearchShort) {
    const engine::NavRaster& raster = world.Raster();
    // 50 cells are too few to get out of the pocket and round an arm, so the path leads only part
    // of the way.
    EXPECT_EQ(finder.FindPath(raster, {0.0f, -5.0f}, {0.0f, 30.0f}, 50, corners, 32), NavPathStatus::Partial);
    EXPECT_LE(finder.LastExpansions(), 50);
    // Here the search itself has room enough, but the way round needs more than one corner.
    // Cutting the list short must be reported as Partial, since its last corner is not the goal.
    EXPECT_EQ(finder.FindPath(raster, {0.0f, -5.0f}, {0.0f, 30.0f}, 100000, corners, 1), NavPathStatus::Partial);
    EXPECT_EQ(corners.size(), 1u);
}

}  // namespace
