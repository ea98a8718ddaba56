// Ships meeting a coast: a step onto land turns along the shore instead of
// stopping the ship dead, whatever angle it comes in at.
#include "engine/nav/NavRaster.h"

#include "NavTestSea.h"
#include "engine/nav/NavWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::IslandShape;
using engine::NavWorld;

// One tile with a long straight coast across it: land from z = 13 to 17,
// kept clear by the ship's half-width, so water ends a little short of 13.
class NavRasterSlideTest : public ::testing::Test {
protected:
    NavRasterSlideTest() : world(navtest::SeaSettings()) {
        const std::vector<IslandShape> wall = {IslandShape::Box({0.0f, 15.0f}, {40.0f, 2.0f}, 0.0f)};
        const engine::NavLayoutId layouts[] = {world.AddLayout(wall)};
        world.AddTile({0.0f, 0.0f}, layouts, 0);
    }
    NavWorld world;
};

TEST_F(NavRasterSlideTest, OpenWaterTakesTheWholeStep) {
    const engine::NavRaster& raster = world.Raster();
    const glm::vec2 from{0.0f, 0.0f};
    const glm::vec2 step{0.3f, 0.2f};
    const glm::vec2 to = raster.Slide(from, step);
    EXPECT_FLOAT_EQ(to.x, step.x);
    EXPECT_FLOAT_EQ(to.y, step.y);
}

TEST_F(NavRasterSlideTest, AShipDrivenIntoTheShoreKeepsMovingAlongIt) {
    struct Case {
        const char* what;
        float degrees;  // heading from +z (straight at the coast) towards +x
        float side;     // which way along the coast it must go (0: either)
    };
    const Case cases[] = {
        {"head on", 0.0f, 0.0f},
        {"at forty-five degrees", 45.0f, 1.0f},
        {"glancing", 75.0f, 1.0f},
        {"from the other side", -30.0f, -1.0f},
    };
    const engine::NavRaster& raster = world.Raster();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float a = c.degrees * 3.14159265f / 180.0f;
        const glm::vec2 step = glm::vec2(std::sin(a), std::cos(a)) * 0.25f;
        glm::vec2 at{0.0f, 5.0f};
        float nearest = 1e9f;
        for (int i = 0; i < 400; ++i) {
            const glm::vec2 next = raster.Slide(at, step);
            ASSERT_TRUE(raster.IsWalkableAt(next)) << "step " << i;
            nearest = std::min(nearest, glm::length(next - at));
            at = next;
        }
        // Forty metres along the coast, never slower than a third of its way.
        EXPECT_GT(nearest, 0.25f * 0.3f - 1e-4f);
        EXPECT_GT(std::abs(at.x), 25.0f);
        if (c.side != 0.0f) {
            EXPECT_GT(at.x * c.side, 0.0f);
        }
        EXPECT_GT(at.y, 10.0f) << "it hugs the shore it hit";
    }
}

TEST_F(NavRasterSlideTest, AShipWithNoWaterAroundStaysWhereItIs) {
    const engine::NavRaster& raster = world.Raster();
    const glm::vec2 from{0.0f, 15.0f};  // on the land itself
    const glm::vec2 to = raster.Slide(from, {0.0f, 0.3f});
    EXPECT_EQ(to, from);
}

}  // namespace
