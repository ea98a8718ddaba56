// The ship-model tint copy, turning a model with one finger, and models that
// stand on UI slots.
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/RenderComponents.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "game/effects/MeshShipMaterialSync.h"
#include "game/effects/ModelOnUi.h"
#include "game/effects/TouchRotateTargetSceneObject.h"
#include "support/EngineFixture.h"

using engine::Color;

namespace {

// Scene text names components by string, so they are registered before a test loads its scene. The
// event queue is reached through static calls and outlives a test, so it is emptied on both sides
// to keep one test's touches out of the next.
class PresentationEffectsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUiComponents();
        engine::RegisterRenderComponents();
        engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
        r.Register<MeshShipMaterialSync>("MeshShipMaterialSync");
        r.Register<TouchRotateTargetSceneObject>("TouchRotateTargetSceneObject");
        r.Register<ModelOnUi>("ModelOnUi");
        engine::EventSystem::ClearQueue();
    }
    void TearDown() override {
        engine::EventSystem::ClearQueue();
        EngineFixture::TearDown();
    }
    // Gives the tint, not the mesh's own colour, which is SurfaceColor. An untouched mesh has a
    // white tint, so its red reads 1 here even if its surface holds 0.9.
    static Color ColourOf(engine::Scene& s, const char* path) {
        return s.Find(path)->GetComponent<engine::MeshRenderer>()->CurrentColor();
    }
    // Signed, so a turn to the left reads negative.
    static float Yaw(engine::Scene& s) {
        // Angles above 180 are shifted down by a full turn: 356 degrees reads as -4.
        float y = s.Find("Model")->GetTransform().LocalEulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
};

// A model whose hull tints its deck and a turret's barrel; the funnel is not listed.
const char* kModel = R"(<Object name="Model">
  <Object name="Hull"><MeshRenderer mesh="Hull length=9 beam=2.6 height=1" color="0.5 0.6 0.7 1"/>
    <MeshShipMaterialSync targerMeashMaterial="/Model/Deck;/Model/Turret/Barrel"/></Object>
  <Object name="Deck"><MeshRenderer mesh="Box size=1,1,1" color="0.2 0.3 0.8 1"/></Object>
  <Object name="Turret">
    <Object name="Barrel"><MeshRenderer mesh="Barrel length=1 radius=0.1" color="0.3 0.3 0.3 1"/></Object>
  </Object>
  <Object name="Funnel"><MeshRenderer mesh="Cylinder radius=0.4 height=1" color="0.9 0.1 0.1 1"/></Object>
</Object>
)";

TEST_F(PresentationEffectsTest, ModelTakesTheHullColourFromTheNextFrameOn) {
    WriteScene("S", kModel);
    engine::Scene& s = LoadScene("S");
    // Lets the components start with the hull still untinted before the first colour is set.
    Frames(1);
    struct Case {
        const char* what;
        Color hull;
    };
    // The second colour brings the model back to full light, so the copy has to be repeated as the
    // hull changes. A copy made only once would leave the parts dimmed.
    for (const Case& c : {Case{"dimmed", {0.15f, 0.15f, 0.15f, 1}}, Case{"lit", {1, 1, 1, 1}}}) {
        SCOPED_TRACE(c.what);
        s.Find("Model/Hull")->GetComponent<engine::MeshRenderer>()->SetColor(c.hull);
        Frames(1);
        // Barrel sits one level deeper than Deck, so both a direct child and a nested path from
        // the target list are covered.
        for (const char* part : {"Model/Deck", "Model/Turret/Barrel"}) {
            Color got = ColourOf(s, part);
            EXPECT_FLOAT_EQ(got.r, c.hull.r) << part;
            EXPECT_FLOAT_EQ(got.b, c.hull.b) << part;
        }
        EXPECT_FLOAT_EQ(ColourOf(s, "Model/Funnel").r, 1.0f) << "meshes not listed keep their own tint";
        EXPECT_FLOAT_EQ(s.Find("Model/Funnel")->GetComponent<engine::MeshRenderer>()->SurfaceColor().r, 0.9f);
    }
}

TEST_F(PresentationEffectsTest, SyncWithoutTargetsOrMainMeshChangesNothing) {
    // Two incomplete set-ups: Lone has a mesh but lists no targets, and Bare lists a target but
    // has no mesh to take a colour from. Neither may alter a tint, including that of Other, which
    // Bare names.
    WriteScene("S", R"(<Object name="Lone">
  <MeshRenderer mesh="Box size=1,1,1" color="0.4 0.4 0.4 1"/><MeshShipMaterialSync/>
</Object>
<Object name="Bare"><MeshShipMaterialSync targerMeashMaterial="/Other"/></Object>
<Object name="Other"><MeshRenderer mesh="Box size=1,1,1" color="0.7 0.2 0.2 1"/></Object>)");
    engine::Scene& s = LoadScene("S");
    Frames(3);
    // Nothing tints them: both keep the untinted white over their own colours.
    EXPECT_FLOAT_EQ(ColourOf(s, "Lone").r, 1.0f);
    EXPECT_FLOAT_EQ(ColourOf(s, "Other").r, 1.0f);
    EXPECT_FLOAT_EQ(s.Find("Other")->GetComponent<engine::MeshRenderer>()->SurfaceColor().r, 0.7f);
    EXPECT_EQ(log.Count("has no mesh renderer of its own"), 1) << "said once, not every frame";
}

// One finger (or two) put down in one frame and moved in the next.
struct Slide {
    const char* what;
    int fingers;
    float y;   // fraction of the screen height
    float dx;  // pixels moved in the second frame
    // Signed like the result of Yaw, so a slide to the left expects a positive angle.
    float expectedDegrees;
};

TEST_F(PresentationEffectsTest, FingerTurnsTheModelOnlyAcrossTheMiddleHalf) {
    // With these values a slide of 40 pixels gives -50 * 4 * 0.02 = -4 degrees.
    const float dt = 0.02f, speed = 50;
    // The axis is the movement in pixels / 10, the turn against it.
    const float turn = -speed * (40.0f / 10.0f) * dt;
    // The middle half runs from 0.25 to 0.75 of the height. The value 0.26 lies just inside it,
    // and 0.1 and 0.9 lie clearly outside.
    const Slide slides[] = {
        {"one finger mid-height to the right", 1, 0.5f, 40, turn},
        {"one finger mid-height to the left", 1, 0.5f, -40, -turn},
        {"at the lower edge of the middle half", 1, 0.26f, 40, turn},
        {"resting finger", 1, 0.5f, 0, 0},
        {"top quarter", 1, 0.9f, 40, 0},
        {"bottom quarter", 1, 0.1f, 40, 0},
        {"two fingers", 2, 0.5f, 40, 0},
    };
    for (const Slide& c : slides) {
        SCOPED_TRACE(c.what);
        engine::EventSystem::ClearQueue();
        WriteScene("S", R"(<Object name="Canvas"><Canvas/><RectTransform/></Object>
<Object name="Model"/>
<Object name="Turner"><TouchRotateTargetSceneObject rotaSpeed="50" target="/Model"/></Object>)");
        // Loading the scene anew for every case sets the model's yaw back to 0, so the turns do
        // not add up from case to case.
        engine::Scene& s = LoadScene("S");
        Frames(1, dt);
        const float y = c.y * static_cast<float>(engine::Screen::height());
        for (int f = 0; f < c.fingers; ++f) {
            // The press gets a frame of its own, so the move in the next frame has an earlier
            // position to be measured from. A second finger has its own id and lies 300 pixels to
            // the right.
            engine::EventSystem::Feed({f, engine::PointerAction::Down, {500.0f + 300 * f, y}});
        }
        Frames(1, dt);
        ASSERT_FLOAT_EQ(Yaw(s), 0) << "putting a finger down turns nothing";
        for (int f = 0; f < c.fingers; ++f) {
            engine::EventSystem::Feed({f, engine::PointerAction::Move, {500.0f + 300 * f + c.dx, y}});
        }
        Frames(1, dt);
        EXPECT_NEAR(Yaw(s), c.expectedDegrees, 1e-3f);
        // Every finger is lifted and the events are played out, so that none still counts as down
        // when the next case begins.
        for (int f = 0; f < c.fingers; ++f) engine::EventSystem::Feed({f, engine::PointerAction::Up, {500.0f, y}});
        Frames(2, dt);
    }
}

TEST_F(PresentationEffectsTest, TurnerWithoutTargetSaysSoOnce) {
    WriteScene("S", R"(<Object name="Canvas"><Canvas/><RectTransform/></Object>
<Object name="Turner"><TouchRotateTargetSceneObject rotaSpeed="50"/></Object>)");
    LoadScene("S");
    // On a screen 1080 pixels high, 540 is mid-height, where a moving finger would turn a model.
    // The missing target is then the only thing in the way.
    engine::EventSystem::Feed({0, engine::PointerAction::Down, {500, 540}});
    Frames(1);
    for (int i = 1; i <= 3; ++i) {
        engine::EventSystem::Feed({0, engine::PointerAction::Move, {500.0f + 20 * i, 540}});
        Frames(1);
    }
    // Three frames with movement must still give one message.
    EXPECT_EQ(log.Count("has no target to turn"), 1);
}

// A slot of 384 px on a 1920x1080 screen, seen by a camera looking along +z.
const char* kStage = R"(<Object name="Cam" tag="MainCamera"><Camera fieldOfView="60"/></Object>
<Object name="Canvas"><Canvas/><RectTransform/>
  <Object name="View"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="-960 0"/></Object>
  <Object name="Slot"><RectTransform anchoredPosition="%X% 270" sizeDelta="384 200"/>
    <Object name="Holder">
      <ModelOnUi slot="/Canvas/Slot" viewport="/Canvas/View" distance="20" modelSize="8" turn="0 90 0"/>
      <Object name="Ship"><MeshRenderer mesh="Box size=8,1,1"/></Object></Object></Object>
</Object>
)";

// Puts the slot's horizontal position in place of the three characters %X%. The tests use it to
// move the slot within the viewport or out of it.
std::string Stage(const char* x) {
    std::string s = kStage;
    s.replace(s.find("%X%"), 3, x);
    return s;
}

TEST_F(PresentationEffectsTest, ModelStandsWhereItsSlotShowsAndFillsItsWidth) {
    WriteScene("S", Stage("100"));
    engine::Scene& s = LoadScene("S");
    Frames(1);
    engine::Transform& holder = s.Find("Canvas/Slot/Holder")->GetTransform();
    engine::Vec3 onScreen = s.Find("Cam")->GetComponent<engine::Camera>()->WorldToScreenPoint(holder.Position());
    // The slot is anchored to the canvas centre, (960, 540) on this screen, so its position (100,
    // 270) is added to that.
    EXPECT_NEAR(onScreen.x, 960 + 100, 0.5f);
    EXPECT_NEAR(onScreen.y, 540 + 270, 0.5f);
    // The z of a screen point is its depth before the camera, which must equal the distance of 20
    // set in the scene.
    EXPECT_NEAR(onScreen.z, 20, 1e-3f);
    // 384 px of a 1080 px tall view at 20 units with 60 degrees: 384 / 1080 * 2 * 20 * tan(30°).
    const float width = 384.0f / 1080.0f * 40.0f * std::tan(glm::radians(30.0f));
    // The visible width comes to about 8.21 units. The scene gives the model a size of 8, so the
    // ship is scaled by about 1.026 to fill the slot.
    EXPECT_NEAR(s.Find("Canvas/Slot/Holder/Ship")->GetTransform().LocalScale().x, width / 8.0f, 1e-4f);
    EXPECT_NEAR(holder.EulerAngles().y, 90, 1e-3f);
    EXPECT_TRUE(s.Find("Canvas/Slot/Holder/Ship")->GetComponent<engine::MeshRenderer>()->Enabled());
}

// On the new-ship stage the model turns slowly about its mast, staying where
// its slot is, and is drawn over the UI.
TEST_F(PresentationEffectsTest, ASpinningModelTurnsInPlaceOverTheUi) {
    std::string stage = Stage("0");
    // The 13 is the exact length of turn="0 90 0". If the attribute in kStage changes, the count
    // has to change with it, or the scene text is damaged.
    stage.replace(stage.find("turn=\"0 90 0\""), 13, "turn=\"0 90 0\" spin=\"30\" overUi=\"true\"");
    WriteScene("S", stage);
    engine::Scene& s = LoadScene("S");
    Frames(1);
    engine::Transform& holder = s.Find("Canvas/Slot/Holder")->GetTransform();
    const engine::Vec3 at = holder.Position();
    const float before = holder.EulerAngles().y;
    Frames(50);  // one second
    float turned = holder.EulerAngles().y - before;
    // The angle may pass the end of its range during the second, which makes the plain difference
    // negative. A full turn added brings it back to the true amount.
    if (turned < 0) turned += 360;
    EXPECT_NEAR(turned, 30, 0.5f);
    EXPECT_NEAR(glm::distance(holder.Position(), at), 0, 1e-3f) << "it turns in place";
    EXPECT_TRUE(s.Find("Canvas/Slot/Holder/Ship")->GetComponent<engine::MeshRenderer>()->overUi);
}

TEST_F(PresentationEffectsTest, ModelWithoutASizeIsFittedByItsLongestMesh) {
    std::string stage = Stage("0");
    stage.replace(stage.find("modelSize=\"8\""), 13, "modelSize=\"0\"");
    // The hull's length of 16 is its longest side. It differs from the 8 used elsewhere, so a size
    // left over from the scene could not give the right scale.
    stage.replace(stage.find("Box size=8,1,1"), 14, "Hull length=16 beam=3 height=1");
    WriteScene("S", stage);
    engine::Scene& s = LoadScene("S");
    Frames(1);
    const float width = 384.0f / 1080.0f * 40.0f * std::tan(glm::radians(30.0f));
    // About 8.21 units of slot width over a length of 16 give a scale of about 0.513.
    EXPECT_NEAR(s.Find("Canvas/Slot/Holder/Ship")->GetTransform().LocalScale().x, width / 16.0f, 1e-4f);
}

TEST_F(PresentationEffectsTest, ModelIsHiddenWhileItsSlotIsOutsideTheViewport) {
    // The viewport is the screen less 960 pixels, so it reaches 480 to each side of the centre. A
    // slot 384 wide at 700 spans 508 to 892 and lies wholly outside.
    WriteScene("S", Stage("700"));
    engine::Scene& s = LoadScene("S");
    Frames(1);
    engine::MeshRenderer* ship = s.Find("Canvas/Slot/Holder/Ship")->GetComponent<engine::MeshRenderer>();
    EXPECT_FALSE(ship->Enabled());
    // Only the slot is moved. One frame later the model must show again, so hiding it may not stop
    // the component from watching its slot.
    s.Find("Canvas/Slot")->GetComponent<engine::RectTransform>()->anchoredPosition.x = 0;
    Frames(1);
    EXPECT_TRUE(ship->Enabled());
}

}  // namespace
