// Trail points: dropped by distance, aged out, held while switched off.
#include "engine/render/Trail.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(Trail, FollowsTheHeadAndForgetsOldPoints) {
    TrailSettings s;
    s.time = 0.5f;
    s.minVertexDistance = 1.0f;
    s.maxPoints = 8;
    Trail trail(s);
    for (int i = 0; i <= 20; ++i) {
        trail.Update({0.0f, 0.0f, 0.25f * static_cast<float>(i)}, 0.05f);
    }
    const std::vector<TrailPoint>& points = trail.Points();
    ASSERT_GE(points.size(), 2u);
    EXPECT_FLOAT_EQ(points.back().position.z, 5.0f);
    EXPECT_FLOAT_EQ(trail.AgeOf(points.back()), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_LT(trail.AgeOf(points[i]), s.time);
        EXPECT_LE(trail.AgeOf(points[i]), trail.AgeOf(points[i - 1]));
    }
    // Points between the last two are at least the minimum distance apart.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        EXPECT_GE(points[i].position.z - points[i - 1].position.z, 1.0f - 1e-4f);
    }
    EXPECT_LE(points.size(), 8u);
}

TEST(Trail, SwitchedOffAddsNothingAndFadesOut) {
    Trail trail;
    trail.Update({0.0f, 0.0f, 0.0f}, 0.0f);
    trail.Update({0.0f, 0.0f, 2.0f}, 0.1f);
    trail.SetEmitting(false);
    const std::size_t before = trail.Points().size();
    trail.Update({0.0f, 0.0f, 10.0f}, 0.1f);
    EXPECT_EQ(trail.Points().size(), before);
    trail.Update({0.0f, 0.0f, 20.0f}, trail.Settings().time);
    EXPECT_TRUE(trail.Points().empty());
    EXPECT_FLOAT_EQ(trail.WidthAt(trail.Settings().time * 2.0f), trail.Settings().widthEnd);
}

// A wake laid for a whole battle keeps its points' ages exact: its clock
// runs on for minutes and the last point still fades in exactly its time.
TEST(Trail, AgesStayExactOverALongBattle) {
    TrailSettings s;
    s.time = 0.75f;
    s.minVertexDistance = 0.5f;
    Trail trail(s);
    const float dt = 1.0f / 64.0f;  // exact in binary, so the ages can be compared exactly
    for (int i = 0; i < 64 * 600; ++i) trail.Update({0.0f, 0.0f, static_cast<float>(i)}, dt);
    ASSERT_GE(trail.Points().size(), 2u);
    for (const TrailPoint& p : trail.Points()) {
        const float age = trail.AgeOf(p);
        EXPECT_GE(age, 0.0f);
        EXPECT_LT(age, s.time);
        EXPECT_EQ(age, dt * std::round(age / dt)) << "an age off the frames' grid";
    }
    trail.SetEmitting(false);
    for (int i = 0; i < 47; ++i) trail.Update({}, dt);
    EXPECT_FALSE(trail.Points().empty()) << "the newest point has lived 47/64 s of its 48/64";
    trail.Update({}, dt);
    EXPECT_TRUE(trail.Points().empty());
}

}  // namespace
}  // namespace engine
