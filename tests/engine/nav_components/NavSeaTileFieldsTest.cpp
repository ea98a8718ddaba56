// A sea tile's sizes from a damaged scene file: refused with a line naming
// the field, the tile keeps its own, and the sea is still sailed.
#include "engine/nav/components/NavComponents.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Loads a small scene once for each unusable tile size and checks the log line, the sizes the tile
// ends up with and a short voyage. The nav components are registered before a scene is loaded, and
// a frame runs before the agent is asked whether it is on the mesh.
class NavSeaTileFieldsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterNavComponents();
    }
};

TEST_F(NavSeaTileFieldsTest, SizesPastTheirRangeAreRefusedAndTheSeaStillWorks) {
    struct Case {
        const char* attribute;
        const char* logged;
    };
    for (Case c : {Case{R"(tileSize="88e8")", "bad value '88e8' for NavSeaTile.tileSize (numbers from 1 to 10000)"},
                   Case{R"(tileSize="0.5")", "bad value '0.5' for NavSeaTile.tileSize"},
                   Case{R"(cellSize="1e-9")", "bad value '1e-9' for NavSeaTile.cellSize"},
                   Case{R"(clearance="-inf")", "bad value '-inf' for NavSeaTile.clearance"}}) {
        // A new capture for each case, so a line logged by an earlier one cannot satisfy this
        // check.
        LogCapture lines;
        // Only the bad attribute is given, so the three sizes checked below are the component's
        // own defaults.
        WriteScene("S", std::string(R"(<Object name="Tile"><NavSeaTile layouts="Tile/Open" )") + c.attribute +
                            R"(/><Object name="Open"/></Object>
<Object name="Ship" position="10 0 10"><NavMeshAgent speed="5"/></Object>
)");
        Scene& scene = LoadScene("S");
        auto* tile = scene.Find("Tile")->GetComponent<NavSeaTile>();
        EXPECT_TRUE(lines.Contains(c.logged)) << c.attribute;
        EXPECT_FLOAT_EQ(tile->tileSize, 100);
        EXPECT_FLOAT_EQ(tile->cellSize, 1);
        EXPECT_FLOAT_EQ(tile->clearance, 2);
        auto* agent = scene.Find("Ship")->GetComponent<NavMeshAgent>();
        Frames(1);
        EXPECT_TRUE(agent->isOnNavMesh()) << c.attribute;
        agent->SetDestination({-20, 0, 10});
        Frames(120);
        // From x = 10 towards -20, passing 0 proves the ship sailed without requiring that it has
        // arrived.
        EXPECT_LT(scene.Find("Ship")->GetTransform().Position().x, 0.0f) << c.attribute;
    }
}

}  // namespace
