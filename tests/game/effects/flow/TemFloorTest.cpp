// The test scene's sea tiles: jumping a grid width past a target that left
// them half a grid behind, their wire box among the gizmos, and the effects
// test scene they make up.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/render/components/RenderComponents.h"
#include "engine/render/components/Gizmos.h"
#include "game/effects/EffectsComponents.h"
#include "game/effects/TemFloor.h"
#include "support/EngineFixture.h"

namespace {

class TemFloorTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterEffectsComponents();
        // Four tiles of 50 make a grid 200 wide, so the threshold is 100. Loose has no target and
        // serves the test of the warning.
        WriteScene("S", R"(<Object name="Target"/>
<Object name="Tile"><TemFloor floorlength="50" floorHeight="4" floorNumber="4" targetTransform="Target"/></Object>
<Object name="Loose"><TemFloor floorlength="50" floorNumber="4"/></Object>
)");
        scene_ = &LoadScene("S");
        Frames(1);
    }
    void TearDown() override {
        // The gizmo switch and its lines are reached through static calls, so they would carry
        // over into later tests if they were not reset here.
        engine::Gizmos::SetEnabled(false);
        engine::Gizmos::Clear();
        EngineFixture::TearDown();
    }
    // Moves the target and runs exactly one frame, so each call allows at most one jump. The tile
    // keeps its place between calls.
    engine::Vec3 TileAfter(engine::Vec3 target) {
        scene_->Find("Target")->GetTransform().SetPosition(target);
        Frames(1);
        return scene_->Find("Tile")->GetTransform().Position();
    }
    engine::Scene* scene_ = nullptr;
};

TEST_F(TemFloorTest, TileJumpsAGridWidthOncePastHalfAGrid) {
    struct Step {
        engine::Vec3 target;
        engine::Vec3 tile;
    } steps[] = {
        {{100, 0, 0}, {0, 0, 0}},         // exactly on the threshold: stays
        {{100.01f, 0, 0}, {200, 0, 0}},   // past it
        {{100.01f, 0, 0}, {200, 0, 0}},   // and only once
        {{-0.5f, 0, 0}, {0, 0, 0}},       // back behind 100
        {{0, 0, 100}, {0, 0, 0}},
        {{0, 0, -100.5f}, {0, 0, -200}},
        {{450, 0, -200}, {200, 0, -200}}, // one jump a frame towards a far target
        {{450, 0, -200}, {400, 0, -200}},
    };
    // The steps build on one another and cannot be reordered. With the tile at x = 200, a target
    // at -0.5 is 200.5 away and brings it back to 0; a target at 450 first draws it to 200 and,
    // still 250 away, to 400 in the next frame.
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "target " << s.target.x << ", " << s.target.z);
        EXPECT_EQ(TileAfter(s.target), s.tile);
    }
    // The tile has moved by now, so the stored start must be a value of its own that the jumps
    // leave alone.
    EXPECT_EQ(scene_->Find("Tile")->GetComponent<TemFloor>()->initpos, engine::Vec3(0, 0, 0));
}

TEST_F(TemFloorTest, WithoutATargetTheTileStaysAndSaysSoOnce) {
    Frames(3);
    EXPECT_EQ(scene_->Find("Loose")->GetTransform().Position(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(log.Count("TemFloor Loose: no targetTransform set"), 1);
}

TEST_F(TemFloorTest, DrawsARedWireBoxOfTheTileOnlyWhileGizmosAreOn) {
    scene_->DrawGizmos();
    EXPECT_TRUE(engine::Gizmos::Lines().empty());

    engine::Gizmos::SetEnabled(true);
    // A target at 101 is past the threshold, so the tile now stands at x = 200. The box has to be
    // drawn there and not round the starting place.
    TileAfter({101, 0, 0});
    // Drops whatever the frame before may have drawn, so that only the call below is counted.
    engine::Gizmos::Clear();
    // Loose carries the same component and would draw a box too. With it off, the twelve lines are
    // the edges of one box.
    scene_->FindByName("Loose")->SetActive(false);
    scene_->DrawGizmos();
    const auto& lines = engine::Gizmos::Lines();
    ASSERT_EQ(lines.size(), 12u);
    // Begins with the corners the wrong way round, so the first line replaces both. The loop then
    // widens them to the extent of all the lines.
    engine::Vec3 lo(1e9f), hi(-1e9f);
    for (const auto& l : lines) {
        EXPECT_EQ(l.color, (engine::Color{1, 0, 0, 1}));
        // An edge whose two ends share the same y is level and 50 long; the others are upright and
        // as long as the tile's height of 4.
        EXPECT_FLOAT_EQ(glm::length(l.to - l.from), l.from.y == l.to.y ? 50.0f : 4.0f);
        lo = glm::min(lo, glm::min(l.from, l.to));
        hi = glm::max(hi, glm::max(l.from, l.to));
    }
    // The tile's centre (200, 0, 0) less half its size, 25 by 2 by 25.
    EXPECT_EQ(lo, engine::Vec3(175, -2, -25));
    EXPECT_EQ(hi, engine::Vec3(225, 2, 25));
}

}  // namespace

namespace {

class EffectsTestSceneTest : public testing_support::EngineFixture {};

TEST_F(EffectsTestSceneTest, TilesKeepAGridAroundTheSailingBoat) {
    // Uses the game's own content folder in place of the fixture's, and has to come before
    // LoadScene, which looks there for the scene.
    engine::Resources::SetContentRoot(BROADSIDE_SOURCE_DIR "/content");
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    RegisterEffectsComponents();
    engine::Scene& s = LoadScene("EffectsTest");
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "EffectsTest");
    Frames(500);  // ten seconds
    const engine::Vec3 boat = s.Find("Player")->GetTransform().Position();
    // Guards against an empty success: if the boat stayed near its start, the tiles would surround
    // it without ever jumping.
    ASSERT_GT(boat.x, 60) << "the boat sails off the first grid";
    std::vector<TemFloor*> tiles;
    for (engine::Transform* root : s.Roots()) {
        if (auto* t = root->Owner().GetComponent<TemFloor>()) tiles.push_back(t);
    }
    ASSERT_EQ(tiles.size(), 9u);
    std::vector<std::pair<float, float>> cells;
    for (TemFloor* t : tiles) {
        const engine::Vec3 p = t->GetTransform().Position();
        // Holds for x and z separately, so no tile may be left behind along either axis.
        EXPECT_LE(std::abs(p.x - boat.x), 30.0f);
        EXPECT_LE(std::abs(p.z - boat.z), 30.0f);
        cells.emplace_back(p.x, p.z);
    }
    // std::unique finds only equal neighbours, so the cells are sorted first. It returns the end
    // exactly when no cell occurs twice.
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(std::unique(cells.begin(), cells.end()), cells.end()) << "no two tiles on one cell";
    EXPECT_FALSE(log.Contains("no targetTransform"));
}

}  // namespace
