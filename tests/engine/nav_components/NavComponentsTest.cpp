// Navigation on scene objects: agents sail round a tile's islands, a ship
// placed on land is off the mesh, and the sea follows its tiles' jumps.
#include "engine/nav/components/NavComponents.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

const char* kSea = R"(<Object name="Tile" position="0 0 0">
  <NavSeaTile tileSize="100" cellSize="1" clearance="1.5" layouts="Tile/LayoutA;Tile/LayoutB"/>
  <Object name="LayoutA"><Object name="Rock" position="0 0 0"><IslandFootprint shape="0" radius="12"/></Object></Object>
  <Object name="LayoutB" active="false"><Object name="Reef" position="30 0 30"><IslandFootprint shape="1" halfExtents="5 5"/></Object></Object>
</Object>
)";

class NavComponentsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterNavComponents();
    }
};

TEST_F(NavComponentsTest, AgentSailsRoundTheIslandToItsDestination) {
    WriteScene("S", std::string(kSea) + R"(<Object name="Ship" position="-30 0 0"><NavMeshAgent speed="8" angularSpeed="180" stoppingDistance="2"/></Object>
)");
    Scene& scene = LoadScene("S");
    SceneObject* ship = scene.Find("Ship");
    auto* agent = ship->GetComponent<NavMeshAgent>();
    Frames(1);
    EXPECT_TRUE(agent->isOnNavMesh());
    float closest = 1e9f;
    for (int i = 0; i < 600; ++i) {
        agent->SetDestination({30, 0, 0});
        Frames(1);
        Vec3 p = ship->GetTransform().Position();
        closest = std::min(closest, glm::length(Vec2(p.x, p.z)));
        EXPECT_FLOAT_EQ(p.y, 0);
    }
    Vec3 p = ship->GetTransform().Position();
    EXPECT_LT(glm::distance(p, Vec3(30, 0, 0)), 3.0f);
    EXPECT_GT(closest, 12.0f);  // never over the island
}

TEST_F(NavComponentsTest, ShipOnAnIslandIsOffTheMeshAndSwitchedOffShipStops) {
    WriteScene("S", std::string(kSea) + R"(<Object name="Beached" position="2 0 2"><NavMeshAgent/></Object>
<Object name="Ship" position="-30 0 -30"><NavMeshAgent speed="5"/></Object>
)");
    Scene& scene = LoadScene("S");
    Frames(1);
    EXPECT_FALSE(scene.Find("Beached")->GetComponent<NavMeshAgent>()->isOnNavMesh());
    auto* agent = scene.Find("Ship")->GetComponent<NavMeshAgent>();
    agent->SetDestination({-30, 0, 30});
    Frames(30);
    agent->SetEnabled(false);
    Vec3 stopped = scene.Find("Ship")->GetTransform().Position();
    Frames(30);
    EXPECT_EQ(scene.Find("Ship")->GetTransform().Position(), stopped);
    EXPECT_FALSE(agent->isOnNavMesh());
    // On again, it resumes from where the game put it.
    scene.Find("Ship")->GetTransform().SetPosition({-40, 0, 10});
    agent->SetEnabled(true);
    Frames(1);
    EXPECT_NEAR(scene.Find("Ship")->GetTransform().Position().x, -40, 0.5f);
}

TEST_F(NavComponentsTest, TileJumpAndLayoutChangeMoveTheLand) {
    WriteScene("S", std::string(kSea) + R"(<Object name="Probe" position="300 0 0"><NavMeshAgent/></Object>
)");
    Scene& scene = LoadScene("S");
    Frames(1);
    auto* probe = scene.Find("Probe")->GetComponent<NavMeshAgent>();
    EXPECT_FALSE(probe->isOnNavMesh());  // off every tile
    SceneObject* tile = scene.Find("Tile");
    tile->GetTransform().SetPosition({300, 0, 0});  // the rock now sits under the probe
    Frames(1);
    EXPECT_FALSE(probe->isOnNavMesh());
    tile->FindChild("LayoutA")->SetActive(false);
    tile->FindChild("LayoutB")->SetActive(true);
    Frames(1);
    EXPECT_TRUE(probe->isOnNavMesh());
    scene.Find("Probe")->GetTransform().SetPosition({330, 0, 30});  // onto the reef
    Frames(1);
    EXPECT_FALSE(probe->isOnNavMesh());
}

}  // namespace

namespace {

TEST_F(NavComponentsTest, ShipSailedByHandSlidesAlongTheShoreButAPlacementIsTaken) {
    WriteScene("S", std::string(kSea) + R"(<Object name="Ship" position="-20 0 0"><NavMeshAgent/></Object>
)");
    Scene& scene = LoadScene("S");
    Frames(1);
    Transform& t = scene.Find("Ship")->GetTransform();
    // Sailing east a metre a frame, head on at the rock (radius 12 + clearance).
    float closest = 1e9f;
    for (int i = 0; i < 40; ++i) {
        t.SetPosition(t.Position() + Vec3(1, 0, 0));
        Frames(1);
        closest = std::min(closest, glm::length(Vec2(t.Position().x, t.Position().z)));
    }
    EXPECT_GT(closest, 12.0f);  // never up on the rock
    EXPECT_GT(std::abs(t.Position().z), 4.0f);  // slid round it rather than stuck at the first touch
    EXPECT_TRUE(scene.Find("Ship")->GetComponent<NavMeshAgent>()->isOnNavMesh());
    t.SetPosition({1, 0, 1});  // placed on the island in one go
    Frames(1);
    EXPECT_NEAR(t.Position().x, 1, 0.5f);
    EXPECT_FALSE(scene.Find("Ship")->GetComponent<NavMeshAgent>()->isOnNavMesh());
}

}  // namespace
