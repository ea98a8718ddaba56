// A ship at anchor rides the sea's swell.
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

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

// It leans with the water under it, as far as its `lean` says, and keeps the
// heading the game gave it (here turned a little every frame, as a finger
// turns the ship in the harbour).
TEST_F(FloatOnSeaTest, LeansWithTheSlopeUnderItAndKeepsItsHeading) {
    WriteScene("S", R"(<Object name="Sea"><MeshRenderer mesh="SeaTile size=100 cells=4" shader="Sea" properties="_WaveHeight=0.8"/></Object>
<Object name="Ship" position="12 0 -7" rotation="0 40 0"><FloatOnSea sea="Sea"/></Object>
<Object name="Half" position="-20 0 9"><FloatOnSea sea="Sea" lean="0.5"/></Object>
<Object name="Level" position="5 0 5" rotation="0 -75 0"><FloatOnSea sea="Sea" lean="0"/></Object>)");
    Scene& scene = LoadScene("S");
    struct Case {
        const char* name;
        float lean;
    };
    auto headingOf = [&scene](const char* name) {
        const Vec3 f = scene.Find(name)->GetTransform().Forward();
        return glm::degrees(std::atan2(f.x, f.z));
    };
    float steepest = 0;
    for (int i = 0; i < 200; ++i) {
        scene.Find("Ship")->GetTransform().Rotate({0, 0.5f, 0});
        const float turnedTo = headingOf("Ship");
        Frames(1);
        for (const Case c : {Case{"Ship", 1.0f}, Case{"Half", 0.5f}, Case{"Level", 0.0f}}) {
            const Transform& t = scene.Find(c.name)->GetTransform();
            const Vec3 p = t.Position();
            float sx = 0, sz = 0;
            SeaSurfaceSlope(p.x, p.z, Time::time(), 0.8f, sx, sz);
            const Vec3 water = glm::normalize(Vec3(-sx * c.lean, 1, -sz * c.lean));
            EXPECT_GT(glm::dot(t.Up(), water), 0.99999f) << c.name << " frame " << i;
            if (c.lean == 1.0f) steepest = std::max(steepest, std::acos(std::min(t.Up().y, 1.0f)));
        }
        EXPECT_NEAR(headingOf("Ship"), turnedTo, 1e-3f) << "frame " << i;
    }
    EXPECT_NEAR(headingOf("Ship"), 140.0f, 0.5f) << "turned by the finger all the way";
    EXPECT_GT(glm::degrees(steepest), 2.0f) << "the swell rocks it visibly";
    EXPECT_NEAR(headingOf("Level"), -75.0f, 1e-3f);
}

// A long hull over a short swell lies along the water from bow to stern:
// its ends stay within a third of the water's bow-to-stern sag of the
// surface (a hull levelled on the slope at its middle misses by the whole
// sag, and by far more when it is not tipped at all).
TEST_F(FloatOnSeaTest, ALongHullLiesAlongTheWaterFromBowToStern) {
    WriteScene("S", R"(<Object name="Sea"><MeshRenderer mesh="SeaTile size=100 cells=4" shader="Sea" properties="_WaveHeight=0.8"/></Object>
<Object name="Battleship" position="4 0 11" rotation="0 63 0"><FloatOnSea sea="Sea" length="16"/></Object>)");
    Scene& scene = LoadScene("S");
    const Transform& t = scene.Find("Battleship")->GetTransform();
    float worstEnd = 0;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        const float now = Time::time();
        const auto water = [now](const Vec3& at) { return SeaSurfaceHeight(at.x, at.z, now, 0.8f); };
        const Vec3 middle = t.Position();
        const Vec3 bow = t.TransformPoint({0, 0, 8});
        const Vec3 stern = t.TransformPoint({0, 0, -8});
        const float sag = (water(bow) + water(stern)) * 0.5f - water(middle);
        for (const Vec3& end : {bow, stern}) {
            const float off = std::abs(end.y - water(end));
            EXPECT_LE(off, std::abs(sag) / 3.0f + 2e-3f) << "frame " << i;
            worstEnd = std::max(worstEnd, off);
        }
        EXPECT_NEAR(glm::degrees(std::atan2(t.Forward().x, t.Forward().z)), 63.0f, 1e-3f);
    }
    EXPECT_LT(worstEnd, 0.2f);
}

// The slope is the height's own: against small steps across the sea.
TEST(SeaWavesTest, SlopeIsTheHeightsRise) {
    for (const Vec3 at : {Vec3(0, 0, 0), Vec3(12, 3.5f, -7), Vec3(-140, 17, 260)}) {
        float sx = 0, sz = 0;
        SeaSurfaceSlope(at.x, at.z, at.y, 0.8f, sx, sz);
        const float h = 1e-2f;
        EXPECT_NEAR(sx, (SeaSurfaceHeight(at.x + h, at.z, at.y, 0.8f) - SeaSurfaceHeight(at.x - h, at.z, at.y, 0.8f)) / (2 * h), 2e-3f);
        EXPECT_NEAR(sz, (SeaSurfaceHeight(at.x, at.z + h, at.y, 0.8f) - SeaSurfaceHeight(at.x, at.z - h, at.y, 0.8f)) / (2 * h), 2e-3f);
    }
}

}  // namespace
