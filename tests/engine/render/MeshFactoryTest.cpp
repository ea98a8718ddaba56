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

// The sea's grid shares each corner between its cells, yet keeps the
// alternating diagonals and every face up, covering the tile once.
TEST(MeshFactory, SeaTileSharesItsCornersAndCoversTheTileFacingUp) {
    for (const int cells : {1, 2, 7, 40}) {
        const float size = 100.0f;
        const Mesh tile = MeshFactory::SeaTile(size, cells);
        ASSERT_TRUE(tile.Indexed());
        EXPECT_EQ(tile.Vertices().size(), static_cast<std::size_t>((cells + 1) * (cells + 1)));
        ASSERT_EQ(tile.TriangleCount(), static_cast<std::size_t>(2 * cells * cells));
        double area = 0.0;
        bool allUp = true;
        int diagonalsUp = 0;
        for (std::size_t t = 0; t < tile.TriangleCount(); ++t) {
            const glm::vec3 a = tile.Vertices()[tile.Indices()[t * 3]].position;
            const glm::vec3 b = tile.Vertices()[tile.Indices()[t * 3 + 1]].position;
            const glm::vec3 c = tile.Vertices()[tile.Indices()[t * 3 + 2]].position;
            const float up = glm::cross(b - a, c - a).y;
            allUp = allUp && up > 0.0f;
            area += 0.5 * static_cast<double>(up);
            // A cell's first triangle ends on its far corner when its diagonal runs a to c.
            if (t % 2 == 0 && c.x > a.x && c.z > a.z) ++diagonalsUp;
        }
        EXPECT_TRUE(allUp) << cells << " cells";
        EXPECT_NEAR(area, static_cast<double>(size * size), 1e-2) << cells << " cells";
        EXPECT_EQ(diagonalsUp, (cells * cells + 1) / 2) << "diagonals alternate, " << cells << " cells";
        EXPECT_NEAR(tile.BoundsMin().x, -size * 0.5f, 1e-4f);
        EXPECT_NEAR(tile.BoundsMax().z, size * 0.5f, 1e-4f);
    }
}

// Soups and indexed meshes join either way round; a mirrored copy still faces out.
TEST(MeshFactory, AppendJoinsSoupsAndIndexedMeshes) {
    const Mesh tile = MeshFactory::SeaTile(2.0f, 2);
    const Mesh box = MeshFactory::Box({1.0f, 1.0f, 1.0f}, 0xFFFFFFFFu);
    const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f});
    auto firstUp = [](const Mesh& m, std::size_t triangle) {
        auto at = [&](std::size_t k) { return m.Vertices()[m.Indexed() ? m.Indices()[k] : k].position; };
        const glm::vec3 a = at(triangle * 3), b = at(triangle * 3 + 1), c = at(triangle * 3 + 2);
        return glm::cross(b - a, c - a).y;
    };
    struct Case {
        const char* name;
        const Mesh& first;
        const Mesh& second;
    };
    for (const Case& k : {Case{"soup then grid", box, tile}, Case{"grid then soup", tile, box}, Case{"grid then grid", tile, tile}}) {
        Mesh joined;
        joined.Append(k.first, glm::mat4(1.0f));
        joined.Append(k.second, mirror);
        EXPECT_TRUE(joined.Indexed()) << k.name;
        EXPECT_EQ(joined.TriangleCount(), k.first.TriangleCount() + k.second.TriangleCount()) << k.name;
        EXPECT_EQ(joined.Vertices().size(), k.first.Vertices().size() + k.second.Vertices().size()) << k.name;
        // The second part's first triangle, mirrored, still faces the way it did.
        EXPECT_GT(firstUp(joined, k.first.TriangleCount()) * firstUp(k.second, 0), 0.0f) << k.name;
        EXPECT_GT(firstUp(joined, 0) * firstUp(k.first, 0), 0.0f) << k.name;
    }
}

TEST(MeshFactory, AnIndexedTriangleNeedsItsVertices) {
    LogCapture log;
    Mesh mesh;
    const std::uint32_t a = mesh.AddVertex({0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu);
    const std::uint32_t b = mesh.AddVertex({1.0f, 0.0f, 0.0f}, 0xFFFFFFFFu);
    mesh.AddIndexedTriangle(a, b, 2);
    EXPECT_TRUE(mesh.Empty());
    EXPECT_EQ(log.Count("Mesh"), 1);
    const std::uint32_t c = mesh.AddVertex({0.0f, 0.0f, 1.0f}, 0xFFFFFFFFu);
    mesh.AddIndexedTriangle(a, b, c);
    EXPECT_EQ(mesh.TriangleCount(), 1u);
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
