// Procedural meshes: parameters reach the geometry, seeds repeat, bad
// parameters fall back with a log line.
#include "engine/core/Log.h"
#include "engine/render/MeshFactory.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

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
