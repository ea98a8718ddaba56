// Edge cases of the exact box and sphere overlap tests.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Overlap.h"

namespace engine {
namespace {

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
glm::quat Roll(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }
glm::quat Tilt(float yawDeg, float pitchDeg) {
    return Yaw(yawDeg) * glm::angleAxis(glm::radians(pitchDeg), glm::vec3(1, 0, 0));
}

OrientedBox Box(glm::vec3 position, glm::vec3 half, glm::quat rotation = glm::quat(1, 0, 0, 0),
                glm::vec3 scale = glm::vec3(1), glm::vec3 centre = glm::vec3(0)) {
    return PlaceBox(Pose{position, rotation, scale}, centre, half);
}

struct BoxBoxCase {
    const char* name;
    OrientedBox a;
    OrientedBox b;
    bool overlap;
};

class BoxBoxOverlapTest : public ::testing::TestWithParam<BoxBoxCase> {};

TEST_P(BoxBoxOverlapTest, MatchesGeometry) {
    const BoxBoxCase& c = GetParam();
    EXPECT_EQ(BoxBoxOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(BoxBoxOverlap(c.b, c.a), c.overlap) << "the test must be symmetric";
}

constexpr float kDiag = 1.41421356f;  // half-diagonal of a square of half-extent 1

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxBoxOverlapTest,
    ::testing::Values(
        BoxBoxCase{"FacesTouching", Box({0, 0, 0}, {1, 1, 1}), Box({2, 0, 0}, {1, 1, 1}), true},
        BoxBoxCase{"FacesJustApart", Box({0, 0, 0}, {1, 1, 1}), Box({2.001f, 0, 0}, {1, 1, 1}), false},
        BoxBoxCase{"DeepInside", Box({0, 0, 0}, {5, 5, 5}), Box({1, -1, 0.5f}, {0.5f, 0.5f, 0.5f}, Tilt(30, 20)),
                   true},
        // A diamond's corner reaches kDiag along x.
        BoxBoxCase{"Rotated45CornerReaches", Box({0, 0, 0}, {1, 1, 1}, Yaw(45)), Box({kDiag + 0.99f, 0, 0}, {1, 1, 1}),
                   true},
        BoxBoxCase{"Rotated45CornerShort", Box({0, 0, 0}, {1, 1, 1}, Yaw(45)), Box({kDiag + 1.01f, 0, 0}, {1, 1, 1}),
                   false},
        // A cube tilted on two axes reaches 1.5069 along x with a corner;
        // only the other box's face normal separates them.
        BoxBoxCase{"TiltedCornerJustApart", Box({0, 0, 0}, {1, 1, 1}, Tilt(30, 20)), Box({2.5169f, 0, 0}, {1, 1, 1}),
                   false},
        BoxBoxCase{"TiltedCornerReaches", Box({0, 0, 0}, {1, 1, 1}, Tilt(30, 20)), Box({2.4969f, 0, 0}, {1, 1, 1}),
                   true},
        // Two diamonds side by side along the diagonal face direction: their
        // bounds overlap, but their faces are apart. Only a face axis of the
        // rotated boxes separates them.
        BoxBoxCase{"Rotated45BoundsOverlapFacesApart", Box({0, 0, 0}, {1, 1, 1}, Yaw(45)),
                   Box({1.5f, 0, 1.5f}, {1, 1, 1}, Yaw(45)), false},
        // A vertical edge of a turned cube meeting a horizontal edge of a
        // rolled cube at right angles: every face axis shows overlap, only
        // the cross product of the two edges (world x) can separate them.
        BoxBoxCase{"EdgeEdgeJustApart", Box({0, 0, 0}, {1, 1, 1}, Yaw(45)),
                   Box({2 * kDiag + 0.01f, 0, 0}, {1, 1, 1}, Roll(45)), false},
        BoxBoxCase{"EdgeEdgeCrossing", Box({0, 0, 0}, {1, 1, 1}, Yaw(45)),
                   Box({2 * kDiag - 0.01f, 0, 0}, {1, 1, 1}, Roll(45)), true},
        // A ship's range box: a long thin box ahead of a gun group turned
        // by the ship's heading.
        BoxBoxCase{"RangeBoxReachesAlongItsForward", Box({0, 0, 0}, {1, 1, 20}, Yaw(90), glm::vec3(1), {0, 0, 20}),
                   Box({39, 0, 0}, {1, 1, 1}), true},
        BoxBoxCase{"RangeBoxNotBehindIt", Box({0, 0, 0}, {1, 1, 20}, Yaw(90), glm::vec3(1), {0, 0, 20}),
                   Box({-3, 0, 0}, {1, 1, 1}), false},
        BoxBoxCase{"ScaledUpReaches", Box({0, 0, 0}, {1, 1, 1}, Yaw(0), {3, 1, 1}), Box({3.9f, 0, 0}, {1, 1, 1}),
                   true},
        BoxBoxCase{"ScaledDownShort", Box({0, 0, 0}, {1, 1, 1}, Yaw(0), {0.5f, 1, 1}), Box({2.6f, 0, 0}, {1, 1, 1}),
                   false},
        BoxBoxCase{"NegativeScaleMirrorsCentre", Box({0, 0, 0}, {1, 1, 1}, Yaw(0), {-1, 1, 1}, {5, 0, 0}),
                   Box({-5, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
        BoxBoxCase{"ParallelFlatBoxesStacked", Box({0, 0, 0}, {10, 0.5f, 10}), Box({3, 1, -2}, {1, 0.5f, 1}), true}),
    [](const ::testing::TestParamInfo<BoxBoxCase>& param) { return std::string(param.param.name); });

struct SphereBoxCase {
    const char* name;
    Sphere sphere;
    OrientedBox box;
    bool overlap;
};

class SphereBoxOverlapTest : public ::testing::TestWithParam<SphereBoxCase> {};

TEST_P(SphereBoxOverlapTest, MatchesGeometry) {
    const SphereBoxCase& c = GetParam();
    EXPECT_EQ(SphereBoxOverlap(c.sphere, c.box), c.overlap);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SphereBoxOverlapTest,
    ::testing::Values(
        SphereBoxCase{"FaceTouching", {{2, 0, 0}, 1}, Box({0, 0, 0}, {1, 1, 1}), true},
        SphereBoxCase{"FaceJustApart", {{2.001f, 0, 0}, 1}, Box({0, 0, 0}, {1, 1, 1}), false},
        SphereBoxCase{"CentreInside", {{0.2f, 0.3f, -0.1f}, 0.01f}, Box({0, 0, 0}, {1, 1, 1}), true},
        // Off a corner along the diagonal: inside the bounds of box plus
        // radius, but farther than the radius from the corner.
        SphereBoxCase{"NearCornerApart", {{1.6f, 1.6f, 0}, 0.8f}, Box({0, 0, 0}, {1, 1, 1}), false},
        SphereBoxCase{"NearCornerTouching", {{1.5f, 1.5f, 0}, 0.75f}, Box({0, 0, 0}, {1, 1, 1}), true},
        SphereBoxCase{"Rotated45CornerReaches", {{kDiag + 0.49f, 0, 0}, 0.5f}, Box({0, 0, 0}, {1, 1, 1}, Yaw(45)),
                      true},
        SphereBoxCase{"Rotated45FaceApart", {{1.3f, 0, 1.3f}, 0.5f}, Box({0, 0, 0}, {1, 1, 1}, Yaw(45)), false},
        SphereBoxCase{"ScaledBox", {{4.4f, 0, 0}, 0.5f}, Box({0, 0, 0}, {1, 1, 1}, Yaw(0), {4, 1, 1}), true},
        SphereBoxCase{"ShellAboveTheSea", {{30, 0.31f, -40}, 0.3f}, Box({0, -50, 0}, {500, 50, 500}), false},
        SphereBoxCase{"ShellOnTheSea", {{30, 0.29f, -40}, 0.3f}, Box({0, -50, 0}, {500, 50, 500}), true}),
    [](const ::testing::TestParamInfo<SphereBoxCase>& param) { return std::string(param.param.name); });

TEST(SphereOverlapTest, SpheresTouchAtTheSumOfTheirRadii) {
    EXPECT_TRUE(SphereSphereOverlap({{0, 0, 0}, 1}, {{0, 3, 0}, 2}));
    EXPECT_FALSE(SphereSphereOverlap({{0, 0, 0}, 1}, {{0, 3.001f, 0}, 2}));
}

TEST(SphereOverlapTest, PlacedSphereScalesByItsLargestAxisAndMovesItsCentre) {
    const Sphere s = PlaceSphere(Pose{{10, 0, 0}, Yaw(90), {1, 3, -2}}, {0, 0, 1}, 0.5f);
    EXPECT_FLOAT_EQ(s.radius, 1.5f);
    // Centre (0,0,1) scaled to (0,0,-2), turned by 90° of yaw to (-2,0,0).
    EXPECT_NEAR(s.center.x, 8.0f, 1e-5f);
    EXPECT_NEAR(s.center.z, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
