// The endless sea, the battle camera and the ships' hit-point bars: tile
// jumps by the grid's width and their layouts, the camera's rigid offset,
// and a bar kept above its ship on screen.
#include <set>

#include "EffectsFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/CameraFollow.h"
#include "game/battle/CollderTop.h"
#include "game/battle/LoopFloor.h"

namespace {

using engine::Vec3;

// Loads small scenes written as text, moves the ship by hand and checks where things stand after a
// counted number of frames. SeaTest puts one tile into a scene with a ship, and with three tiles
// of 100 to a side the tile jumps by 300 once the ship is more than 150 away. CameraTest further
// down shares one scene with a camera, a ship and its bar among its tests. Positions are set
// between frames, so a change shows only after the next Frames call.
class SeaTest : public EffectsFixture {
protected:
    // A 3 x 3 grid of 100 m tiles is what these tiles think they belong to.
    engine::Scene& LoadSea(const std::string& tile, const std::string& layouts, const std::string& children) {
        // The layouts argument holds scene paths separated by semicolons, and children must supply
        // the objects those paths name. The ship has no position of its own here, so tests move it
        // after loading.
        WriteScene("Sea", R"(<Object name="Ship" tag="Player"/>
<Object name="Tile" position=")" +
                              tile + R"(">
  <LoopFloor floorlength="100" floorHeight="10" floorNumber="3" isLandsArray=")" +
                              layouts + R"("/>
  <Object name="Top"><CollderTop/></Object>
)" + children + "</Object>\n");
        engine::Scene& scene = LoadScene("Sea");
        Frames(1);
        return scene;
    }
    // Returns the index of the one active layout, -1 if none is active and -2 if several are. A
    // result of 0 or more therefore proves that exactly one is shown. Children L0 up to count - 1
    // must exist.
    static int ActiveIndex(engine::SceneObject* tile, int count) {
        int found = -1;
        for (int i = 0; i < count; ++i) {
            if (tile->FindChild("L" + std::to_string(i))->ActiveSelf()) {
                if (found >= 0) return -2;
                found = i;
            }
        }
        return found;
    }
};

struct JumpCase {
    const char* name;
    Vec3 ship;
    // Where the tile stands one frame after the ship was moved, with its height unchanged.
    Vec3 tileAfter;
};

TEST_F(SeaTest, TileJumpsOneSpanWhenTheShipPassesHalfTheGrid) {
    const JumpCase cases[] = {
        {"exactly half a grid away stays", {150, 0, 0}, {0, 0.5f, 0}},
        {"past half a grid in +x", {150.5f, 0, 0}, {300, 0.5f, 0}},
        {"past half a grid in -x", {-150.5f, 0, 0}, {-300, 0.5f, 0}},
        {"past half a grid in +z", {0, 0, 150.5f}, {0, 0.5f, 300}},
        {"past half a grid in -z", {0, 0, -150.5f}, {0, 0.5f, -300}},
        {"both axes in one frame", {151, 0, -151}, {300, 0.5f, -300}},
        {"far away: one span per frame", {500, 0, 0}, {300, 0.5f, 0}},
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case puts the tile back at the start, so no jump carries over
        // into the next case.
        engine::Scene& scene = LoadSea("0 0.5 0", "Tile/L0", "<Object name=\"L0\"/>");
        scene.Find("Ship")->GetTransform().SetPosition(c.ship);
        Frames(1);
        // In the far case the ship at 500 is still 200 from the tile after its jump to 300, yet a
        // single frame moves it one span only.
        EXPECT_EQ(scene.Find("Tile")->GetTransform().Position(), c.tileAfter);
    }
}

TEST_F(SeaTest, EachJumpShowsExactlyOneLayoutAndAStillShipChangesNothing) {
    // Two layouts start active and one inactive, so the tile has to settle on a single one before
    // its first jump.
    engine::Scene& scene = LoadSea("0 0 0", "Tile/L0;Tile/L1;Tile/L2",
                                   R"(<Object name="L0"/><Object name="L1"/><Object name="L2" active="false"/>)");
    engine::SceneObject* tile = scene.Find("Tile");
    const int first = ActiveIndex(tile, 3);
    ASSERT_GE(first, 0);
    Frames(50);
    EXPECT_EQ(ActiveIndex(tile, 3), first);
    EXPECT_EQ(tile->GetTransform().Position(), Vec3(0));

    std::set<int> seen;
    engine::Transform& ship = scene.Find("Ship")->GetTransform();
    for (int i = 0; i < 60; ++i) {
        // Swinging between 151 and -151 forces a jump on each frame: the tile goes from 0 to 300,
        // and from there the ship at -151 is 451 away, which brings it back to 0.
        ship.SetPosition({i % 2 == 0 ? 151.0f : -151.0f, 0, 0});
        Frames(1);
        const int shown = ActiveIndex(tile, 3);
        ASSERT_GE(shown, 0) << "jump " << i;
        seen.insert(shown);
    }
    // Over 60 jumps each of the three layouts must have had its turn.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SeaTest, SingleLayoutIsAlwaysShownAndTheChildKnowsItsTile) {
    // The only layout starts inactive, so the tile itself must switch it on.
    engine::Scene& scene = LoadSea("0 0 0", "Tile/L0", R"(<Object name="L0" active="false"/>)");
    engine::SceneObject* tile = scene.Find("Tile");
    EXPECT_TRUE(tile->FindChild("L0")->ActiveSelf());
    scene.Find("Ship")->GetTransform().SetPosition({0, 0, 200});
    Frames(1);
    EXPECT_TRUE(tile->FindChild("L0")->ActiveSelf());
    EXPECT_EQ(tile->FindChild("Top")->GetComponent<CollderTop>()->loopFloor.Get(), tile->GetComponent<LoopFloor>());
}

TEST_F(SeaTest, BadTilesLogAndStayPut) {
    // This tile lacks both a ship to follow and a list of layouts, and each lack must log its own
    // message.
    WriteScene("Sea", R"(<Object name="Tile"><LoopFloor floorlength="100" floorNumber="3"/></Object>
<Object name="Loose"><CollderTop/></Object>
)");
    engine::Scene& scene = LoadScene("Sea");
    Frames(3);
    EXPECT_EQ(scene.Find("Tile")->GetTransform().Position(), Vec3(0));
    EXPECT_TRUE(log.Contains("LoopFloor Tile: no ship tagged \"Player\""));
    EXPECT_TRUE(log.Contains("LoopFloor Tile: no island layouts"));
    EXPECT_TRUE(log.Contains("CollderTop on Loose: its parent has no LoopFloor"));
}

class CameraTest : public EffectsFixture {
protected:
    // No frame has run when this returns, so tests still see the camera where the scene placed it.
    void SetUp() override {
        EffectsFixture::SetUp();
        WriteScene("Cam", R"(<Object name="Main Camera" tag="MainCamera" position="1 2 3" rotation="50 0 0">
  <Camera fieldOfView="50"/><CameraFollow CameraPos="5 30 -20"/>
</Object>
<Object name="Ship" tag="Player" position="10 0 40"><ShipHPRotaLookAt healthSlider="Canvas/Bar"/></Object>
<Object name="Canvas"><Canvas/><RectTransform/>
  <Object name="Bar"><RectTransform sizeDelta="160 20"/><Slider minValue="0" maxValue="100" value="50"/></Object>
</Object>
)");
        scene_ = &LoadScene("Cam");
        camera_ = scene_->Find("Main Camera");
        ship_ = scene_->Find("Ship");
        follow_ = camera_->GetComponent<CameraFollow>();
    }
    engine::Scene* scene_ = nullptr;
    engine::SceneObject* camera_ = nullptr;
    engine::SceneObject* ship_ = nullptr;
    CameraFollow* follow_ = nullptr;
};

TEST_F(CameraTest, CameraKeepsItsOffsetAtTheShipsXAndItsOwnRotation) {
    const engine::Quat turned = camera_->GetTransform().Rotation();
    Frames(1);
    EXPECT_TRUE(follow_->startFollow);
    EXPECT_EQ(follow_->normalPos, Vec3(1, 2, 3));
    // x is the ship's own, so the 5 in CameraPos does not count. Height is 30, and z is 40 - 20 =
    // 20.
    EXPECT_EQ(camera_->GetTransform().Position(), Vec3(10, 30, 20));
    ship_->GetTransform().SetPosition({-7, 0, 12});
    Frames(1);
    EXPECT_EQ(camera_->GetTransform().Position(), Vec3(-7, 30, -8));
    EXPECT_EQ(camera_->GetTransform().Rotation(), turned);
    follow_->ResetCamera();
    // ResetCamera acts at once, without a frame, and goes back to the start position kept in
    // normalPos.
    EXPECT_EQ(camera_->GetTransform().Position(), Vec3(1, 2, 3));
}

TEST_F(CameraTest, CameraStaysWhenFollowingIsOffOrTheShipIsGone) {
    Frames(1);
    follow_->startFollow = false;
    ship_->GetTransform().SetPosition({50, 0, 50});
    Frames(1);
    EXPECT_EQ(camera_->GetTransform().Position(), Vec3(10, 30, 20));
    follow_->startFollow = true;
    // The ship goes before another frame runs. Had the camera followed it even once, it would
    // stand at (50, 30, 30).
    scene_->Destroy(ship_);
    Frames(2);
    EXPECT_EQ(camera_->GetTransform().Position(), Vec3(10, 30, 20));
}

TEST_F(CameraTest, HitPointBarFollowsThreeUnitsAboveItsShip) {
    auto* bar = scene_->Find("Canvas/Bar")->GetComponent<engine::RectTransform>();
    // The camera holds still, so the bar's frame and the expectation see the same view.
    Frames(1);
    follow_->startFollow = false;
    const Vec3 stops[] = {{10, 0, 40}, {14, 0, 46}, {6, 0, 38}};
    for (const Vec3& at : stops) {
        ship_->GetTransform().SetPosition(at);
        Frames(1);
        // The point three units above the ship is projected by the same camera, and the bar may
        // differ from it by half a unit on each screen axis.
        const Vec3 screen = engine::Camera::main()->WorldToScreenPoint(at + Vec3(0, 3, 0));
        EXPECT_NEAR(bar->ScreenPosition().x, screen.x, 0.5f);
        EXPECT_NEAR(bar->ScreenPosition().y, screen.y, 0.5f);
    }
}

}  // namespace
