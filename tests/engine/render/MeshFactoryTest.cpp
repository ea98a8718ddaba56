// Procedural meshes: parameters reach the geometry, seeds repeat, bad
// parameters fall back with a log line.
#include "engine/core/Log.h"
#include "engine/render/MeshFactory.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(MeshFactory, HullFitsItsParameters) {
    for (const HullParams p : {HullParams{8.0f, 2.1f, 0.8f}, HullParams{16.0f, 3.6f, 1.25f}, HullParams{30.0f, 5.0f, 2.0f}}) {
        const Mesh hull = MeshFactory::Hull(p);
        ASSERT_FALSE(hull.Empty());
        EXPECT_NEAR(hull.BoundsMax().z, p.length * 0.5f, 1e-4f) << "bow at the front";
        EXPECT_NEAR(hull.BoundsMin().z, -p.length * 0.5f, 1e-4f);
        EXPECT_NEAR(hull.BoundsMax().x, p.beam * 0.5f, 1e-4f);
        EXPECT_NEAR(hull.BoundsMin().x, -p.beam * 0.5f, 1e-4f);
        EXPECT_GE(hull.BoundsMax().y, p.height);
        EXPECT_LT(hull.BoundsMin().y, 0.0f) << "the hull reaches below the waterline";
    }
}

TEST(MeshFactory, IslandsRepeatForTheirSeed) {
    IslandParams p;
    p.seed = 42;
    const Mesh a = MeshFactory::Island(p);
    const Mesh b = MeshFactory::Island(p);
    p.seed = 43;
    const Mesh c = MeshFactory::Island(p);
    ASSERT_EQ(a.Vertices().size(), b.Vertices().size());
    bool same = true;
    for (std::size_t i = 0; i < a.Vertices().size(); ++i) {
        same = same && a.Vertices()[i].position == b.Vertices()[i].position && a.Vertices()[i].rgba == b.Vertices()[i].rgba;
    }
    EXPECT_TRUE(same);
    EXPECT_NE(a.BoundsMax(), c.BoundsMax());
    EXPECT_NEAR(a.BoundsMax().y, p.height, p.height * 0.25f);
    EXPECT_LT(a.BoundsMin().y, 0.0f) << "the beach runs into the water";
}

// Seed 42's island as the game has always drawn it. Each draw of the
// island's generator is its own statement, so a build by another compiler
// (the web build's) makes this island too and not a mirrored peak or
// differently stacked rocks.
TEST(MeshFactory, AnIslandIsTheSameWhicheverCompilerBuiltIt) {
    IslandParams p;
    p.seed = 42;
    const Mesh island = MeshFactory::Island(p);
    ASSERT_EQ(island.Vertices().size(), 948u);
    glm::dvec3 sum(0.0);
    std::vector<glm::vec3> peak;
    for (const MeshVertex& v : island.Vertices()) {
        sum += glm::dvec3(v.position);
        if (v.position.y == p.height) peak.push_back(v.position);
    }
    ASSERT_EQ(peak.size(), 14u) << "the summit's faces meet at one peak";
    EXPECT_NEAR(peak.front().x, 0.4476491f, 1e-5f);
    EXPECT_NEAR(peak.front().z, -0.0368431f, 1e-5f);
    EXPECT_NEAR(sum.x, 1551.961, 0.01);
    EXPECT_NEAR(sum.y, 1047.342, 0.01);
    EXPECT_NEAR(sum.z, 1900.728, 0.01);
}

TEST(MeshFactory, BadParametersAreLoggedAndStillGiveAMesh) {
    LogCapture log;
    EXPECT_FALSE(MeshFactory::Hull({-1.0f, 2.0f, 1.0f}).Empty());
    EXPECT_FALSE(MeshFactory::Island({0.0f, 3.0f, 1, 2, 2}).Empty());
    EXPECT_EQ(MeshFactory::Cylinder(1.0f, 1.0f, 1, 0xFFFFFFFFu).TriangleCount(), 3u * 4u);
    EXPECT_EQ(MeshFactory::SeaTile(10.0f, 0).TriangleCount(), 2u);
    EXPECT_TRUE(MeshFactory::Turret(0.0f, 1.0f).Empty());
    EXPECT_EQ(log.Count("MeshFactory"), 5);
}

TEST(MeshFactory, MirroredAppendKeepsFacesOutward) {
    Mesh box = MeshFactory::Box({1.0f, 1.0f, 1.0f}, 0xFFFFFFFFu);
    Mesh mirrored;
    mirrored.Append(box, glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f}));
    // The top face's first triangle keeps its winding seen from above.
    auto upward = [](const Mesh& m) {
        const glm::vec3 a = m.Vertices()[0].position;
        const glm::vec3 b = m.Vertices()[1].position;
        const glm::vec3 c = m.Vertices()[2].position;
        return glm::cross(b - a, c - a).y;
    };
    EXPECT_GT(upward(box) * upward(mirrored), 0.0f);
}

}  // namespace
}  // namespace engine
