// A ship at anchor rides the sea's swell.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SeaWaves.h"
#include "engine/render/components/FloatOnSea.h"
#include "engine/render/components/RenderComponents.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class FloatOnSeaTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterRenderComponents();
    }
};

TEST_F(FloatOnSeaTest, RisesAndFallsWithTheWaterUnderIt) {
    WriteScene("S", R"(<Object name="Sea"><MeshRenderer mesh="SeaTile size=100 cells=4" shader="Sea" properties="_WaveHeight=0.8"/></Object>
<Object name="Ship" position="12 5 -7"><FloatOnSea sea="Sea" rideHeight="-0.1"/></Object>
<Object name="Calm" position="3 2 3"><FloatOnSea sea="Flat"/></Object>
<Object name="Flat"><MeshRenderer mesh="SeaTile size=100 cells=4" shader="Sea" properties="_WaveHeight=0"/></Object>)");
    Scene& scene = LoadScene("S");
    Transform& ship = scene.Find("Ship")->GetTransform();
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        const Vec3 p = ship.Position();
        // Only the height changes, to the water's at its place and time.
        EXPECT_FLOAT_EQ(p.x, 12.0f);
        EXPECT_FLOAT_EQ(p.z, -7.0f);
        EXPECT_NEAR(p.y, -0.1f + SeaSurfaceHeight(12, -7, Time::time(), 0.8f), 1e-5);
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    EXPECT_GT(highest - lowest, 0.3f);
    // A sea without swell holds it level.
    EXPECT_FLOAT_EQ(scene.Find("Calm")->GetTransform().Position().y, 0.0f);
}

}  // namespace
