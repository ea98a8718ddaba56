// The showcase's moving parts: guns that swing to their targets, shells
// that fire, land on a moving target and fire again; the fleet that copies
// a scene file's ships and shells; ships that sail bow first whichever way
// they circle; bars that hang over ships on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Components.h"
#include "app/ScriptDriver.h"
#include "app/demo/DemoBehaviours.h"
#include "app/demo/DemoFleet.h"
#include "app/demo/DemoHealthBar.h"
#include "app/demo/DemoShell.h"
#include "engine/core/Input.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/TrailRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

// Builds small scenes from XML text, runs them for a counted number of frames and checks where
// guns, shells, ships and health bars end up. Most tests write a scene, load it, then fetch
// components and step time; the last plays the shipped Showcase scene through the script driver.
// Frames steps 0.02 s at a time here, so the frame counts are chosen against the delays and flight
// times in the scene text. In this text the gunboat stands still while the raider circles, which
// gives shells a moving target.
constexpr const char* kShips = R"(
  <Object name="Ships">
    <Object name="Gunboat" position="0 0 0"><MeshRenderer mesh="Hull length=8"/></Object>
    <Object name="Raider" position="0 0 30"><DemoMover radius="6" degreesPerSecond="30"/><MeshRenderer mesh="Hull length=8"/></Object>
  </Object>
)";

// The shooter and target paths lead into the Ships object above, so this text is joined to that
// one. One cycle is a 0.1 s delay, 1 s of flight and 0.5 s of rest, which puts the first landing
// near 1.1 s and the second shot near 1.6 s.
constexpr const char* kShell = R"(
  <Object name="Shells">
    <Object name="Shell">
      <MeshRenderer mesh="Sphere radius=0.3"/>
      <TrailRenderer time="0.5"/>
      <DemoShell shooter="Ships/Gunboat" target="Ships/Raider" muzzle="0 1 4" aim="1 2 0" flightTime="1" arcHeight="5" restTime="0.5" delay="0.1"/>
      <Object name="Muzzle"><ParticleSystem duration="0.1" bursts="0:5"/></Object>
      <Object name="Impact"><Object name="Fire"><ParticleSystem duration="0.3" bursts="0:5"/></Object></Object>
    </Object>
  </Object>
)";

class ShowcaseBehavioursTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        app::RegisterAllComponents();
    }
    engine::SceneObject& Object(const char* path) {
        engine::SceneObject* o = engine::SceneManager::ActiveScene()->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Collects objects by exact name, breadth first from the scene's roots, so "Gunboat(Clone)"
    // does not pick up the original "Gunboat". The list grows while it is walked, which is why the
    // loop uses an index: push_back may move the storage and would invalidate an iterator.
    static std::vector<engine::SceneObject*> Named(engine::Scene& scene, const std::string& name) {
        std::vector<engine::Transform*> all;
        for (engine::Transform* root : scene.Roots()) all.push_back(root);
        std::vector<engine::SceneObject*> found;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i]->Owner().Name() == name) found.push_back(&all[i]->Owner());
            for (engine::Transform* c : all[i]->Children()) all.push_back(c);
        }
        return found;
    }
};

TEST_F(ShowcaseBehavioursTest, ShellFliesAnArcLandsOnTheMovingTargetAndFiresAgain) {
    WriteScene("Range", std::string(kShips) + kShell);
    LoadScene("Range");
    engine::SceneObject& shellObject = Object("Shells/Shell");
    auto* shell = shellObject.GetComponent<demo::DemoShell>();
    auto* body = shellObject.GetComponent<engine::MeshRenderer>();
    auto* trail = shellObject.GetComponent<engine::TrailRenderer>();
    auto* impact = Object("Shells/Shell/Impact/Fire").GetComponent<engine::ParticleSystem>();
    engine::Transform& gunboat = Object("Ships/Gunboat").GetTransform();
    engine::Transform& raider = Object("Ships/Raider").GetTransform();

    Frames(3);  // 0.06 s: still waiting for its first shot
    EXPECT_FALSE(shell->Flying());
    EXPECT_FALSE(body->Enabled());
    EXPECT_FALSE(trail->Enabled());

    Frames(27);  // 0.6 s: half way, high over the line from gun to target
    EXPECT_TRUE(shell->Flying());
    EXPECT_TRUE(body->Enabled());
    EXPECT_TRUE(trail->Enabled());
    const engine::Vec3 mid = shellObject.GetTransform().Position();
    // Both ends are taken from the ships as they stand now. With level ships the middle of this
    // line is at height 1.5, so the shell has to be above 5.5, which the arc height of 5 allows
    // with room for a frame's error.
    const engine::Vec3 line = glm::mix(gunboat.TransformPoint({0, 1, 4}), raider.TransformPoint({1, 2, 0}), 0.5f);
    EXPECT_GT(mid.y, line.y + 4.0f);

    Frames(27);  // 1.14 s: landed where the raider is now, burst playing
    EXPECT_EQ(shell->landings, 1);
    EXPECT_FALSE(shell->Flying());
    EXPECT_FALSE(body->Enabled());
    EXPECT_FALSE(trail->Enabled());
    EXPECT_TRUE(impact->isPlaying());
    const engine::Vec3 landed = shellObject.GetTransform().Position();
    // At 30 degrees a second on a radius of 6, the raider has moved about 3.4 units by the
    // landing, so a shell aimed at its starting place would fail here.
    EXPECT_GT(glm::distance(landed, engine::Vec3(1, 2, 36)), 1.0f) << "aimed at where the raider started";
    // The raider keeps sailing at about 3.1 units a second after the hit, so the tolerance covers
    // the 0.04 s or so between the landing and this check.
    EXPECT_LT(glm::distance(landed, raider.TransformPoint({1, 2, 0})), 0.5f);

    Frames(28);  // 1.7 s: fired again from the gun
    EXPECT_TRUE(shell->Flying());
    EXPECT_EQ(shell->landings, 1);
    // About 0.1 s into a flight of some 30 units the shell has covered roughly 3 units and begun
    // to climb, so 6 still tells the gun from the place it landed.
    EXPECT_LT(glm::distance(shellObject.GetTransform().Position(), gunboat.TransformPoint({0, 1, 4})), 6.0f);
}

TEST_F(ShowcaseBehavioursTest, ShellWithoutShipsOrFlightTimeStillCycles) {
    WriteScene("Lonely", R"(
  <Object name="Shell" position="5 0 5">
    <MeshRenderer mesh="Sphere radius=0.3"/>
    <DemoShell shooter="Nowhere" flightTime="0" restTime="0.5"/>
  </Object>
)");
    LoadScene("Lonely");
    auto* shell = Object("Shell").GetComponent<demo::DemoShell>();
    Frames(55);  // a flight of 1 s from where it stands, 20 m ahead
    EXPECT_TRUE(log.Contains("flight time"));
    EXPECT_TRUE(log.Contains("no shooter or target"));
    EXPECT_EQ(shell->landings, 1);
    // The fallback target is 20 units ahead and 2 up from the shell's own place: (5, 0, 5) becomes
    // (5, 2, 25).
    EXPECT_LT(glm::distance(Object("Shell").GetTransform().Position(), engine::Vec3(5, 2, 25)), 1e-3f);
    Frames(80);  // fired again from the same place, not from where it fell
    // Rest and flight take 1.5 s together, so 2.7 s after loading there is time for a second
    // landing but not a third. Had the shell fired from where it fell, it would have come down
    // near z 45.
    EXPECT_EQ(shell->landings, 2);
    EXPECT_LT(glm::distance(Object("Shell").GetTransform().Position(), engine::Vec3(5, 2, 25)), 1e-3f);
}

TEST_F(ShowcaseBehavioursTest, FleetCopiesShipsAndAimsShellsBetweenCopies) {
    WriteScene("Battle", std::string(kShips) + kShell + R"(
  <Object name="Fleet" position="100 0 0"><DemoFleet source="Scenes/Battle" ships="Ships/Gunboat;Ships/Raider" shell="Shells/Shell" area="40" seed="3"/></Object>
)");
    engine::Scene& scene = LoadScene("Battle");
    auto* fleet = Object("Fleet").GetComponent<demo::DemoFleet>();
    // The fleet's source is the very scene it stands in, so the copies join the originals. Six
    // ships from a list of two paths make three of each.
    const demo::DemoFleet::Made made = fleet->Spawn(6, 10);
    EXPECT_EQ(made.ships, 6);
    EXPECT_EQ(made.shells, 10);
    const auto gunboats = Named(scene, "Gunboat(Clone)");
    const auto raiders = Named(scene, "Raider(Clone)");
    EXPECT_EQ(gunboats.size(), 3u);
    EXPECT_EQ(raiders.size(), 3u);
    // The gunboat has no mover, so it stays where the fleet put it. The area of 40 reaches that
    // far each way from the fleet's place, giving x from 60 to 140 around 100.
    for (const auto* ship : gunboats) {
        const engine::Vec3 p = ship->GetTransform().Position();
        EXPECT_LE(std::abs(p.x - 100), 40.0f);
        EXPECT_LE(std::abs(p.z), 40.0f);
    }
    // Where seed 3 has always put the first copy, whichever compiler built it.
    EXPECT_LT(glm::distance(gunboats.front()->GetTransform().Position(), engine::Vec3(119.857597f, 0, 18.2728157f)), 1e-3f);
    const auto shells = Named(scene, "Shell(Clone)");
    ASSERT_EQ(shells.size(), 10u);
    for (const auto* s : shells) {
        auto* shell = s->GetComponent<demo::DemoShell>();
        // Asserted rather than expected because the lines below dereference both references.
        ASSERT_NE(shell->shooter.Get(), nullptr);
        ASSERT_NE(shell->target.Get(), nullptr);
        EXPECT_NE(shell->shooter.Get(), shell->target.Get());
        // A copied shell must aim between copies. If it kept the paths written in the file it
        // would find the original ships, whose names lack "(Clone)".
        EXPECT_NE(shell->shooter.Get()->Name().find("(Clone)"), std::string::npos);
        EXPECT_NE(shell->target.Get()->Name().find("(Clone)"), std::string::npos);
    }
    // This is 2.4 s, longer than the source shell's delay and flight of 1.1 s together.
    Frames(120);
    int landings = 0;
    for (const auto* s : shells) landings += s->GetComponent<demo::DemoShell>()->landings;
    EXPECT_GT(landings, 0);
}

TEST_F(ShowcaseBehavioursTest, FleetWithBadSourcesMakesNothingAndSaysWhy) {
    struct Case {
        const char* name;
        const char* fleet;
        const char* logged;
    };
    const Case cases[] = {
        {"missing file", R"(source="Scenes/Gone" ships="Ships/Gunboat" shell="Shells/Shell")", "no scene file"},
        {"missing ship", R"(source="Scenes/Broken" ships="Ships/Ghost" shell="Shells/Shell")", "no ship 'Ships/Ghost'"},
        {"missing shell", R"(source="Scenes/Broken" ships="Ships/Gunboat" shell="Shells/Ghost")", "shells need shell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same scene name is written again for each case with another fleet line. The log is
        // not cleared between cases, so every case needs its own expected words, or an earlier
        // message could satisfy a later check.
        WriteScene("Broken", std::string(kShips) + kShell + "<Object name=\"Fleet\"><DemoFleet " + c.fleet + "/></Object>\n");
        engine::Scene& scene = LoadScene("Broken");
        // Counted before Spawn, so that objects left behind by a failed attempt show up as a
        // difference.
        const std::size_t before = scene.ObjectCount();
        const demo::DemoFleet::Made made = Object("Fleet").GetComponent<demo::DemoFleet>()->Spawn(2, 3);
        EXPECT_EQ(made.shells, 0);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(Named(scene, "Shell(Clone)").empty());
        // Ships may still be made when only the shell is missing, so the object count has to stay
        // the same only when no ship was made.
        if (made.ships == 0) {
            EXPECT_EQ(scene.ObjectCount(), before);
        }
    }
}

TEST_F(ShowcaseBehavioursTest, ShipsSailBowFirstBothWaysRound) {
    for (float speed : {40.0f, -40.0f}) {
        SCOPED_TRACE(speed);
        WriteScene("Circle", "<Object name=\"Ship\"><DemoMover radius=\"10\" degreesPerSecond=\"" + std::to_string(speed) +
                                 "\" startAngle=\"30\"/></Object>\n");
        LoadScene("Circle");
        engine::Transform& ship = Object("Ship").GetTransform();
        // The first frame settles the ship on its circle, so the step measured next is sailing and
        // not a jump from where the file put it.
        Frames(1);
        const engine::Vec3 before = ship.Position();
        Frames(1);
        const engine::Vec3 step = ship.Position() - before;
        // Normalizing a zero step would give NaN, so a ship that did not move stops the test here.
        ASSERT_GT(glm::length(step), 0.0f);
        // At 40 degrees a second a frame turns the ship by 0.8 degrees, so the step and the bow
        // nearly agree. 0.95 allows about 18 degrees, while a ship sailing stern first would give
        // about -1.
        EXPECT_GT(glm::dot(glm::normalize(step), ship.Forward()), 0.95f);
    }
}

TEST_F(ShowcaseBehavioursTest, HealthBarHangsOverItsShipOnScreen) {
    // Set before the scenes load, as both the bar's place and the camera's projection are in
    // pixels of this screen.
    engine::Screen::SetSize(1280, 720);
    struct Case {
        const char* name;
        const char* shipAt;
        float health;
        bool onScreen;
        float fill;
    };
    // Health outside 0 to 1 is clamped for the fill: 1.5 shows a full bar and -0.5 an empty one.
    // The camera looks down towards the origin from z -30, so a ship at z -120 lies behind it.
    const Case cases[] = {
        {"ahead", "10 0 20", 0.4f, true, 0.4f},
        {"over full health", "-15 0 5", 1.5f, true, 1.0f},
        {"behind the camera", "0 0 -120", -0.5f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteScene("Bars", std::string(R"(
  <Object name="Main Camera" tag="MainCamera" position="0 42 -30" rotation="54.46 0 0"><Camera fieldOfView="50"/></Object>
  <Object name="Ship" position=")") + c.shipAt + R"("/>
  <Object name="HUD"><Canvas/><RectTransform/>
    <Object name="Bar"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0.5 0" sizeDelta="120 18"/><Image/>
      <DemoHealthBar ship="Ship" fill="HUD/Bar/Fill" height="5" health=")" + std::to_string(c.health) + R"("/>
      <Object name="Fill"><RectTransform/><Image fill="1"/></Object>
    </Object>
  </Object>
)");
        LoadScene("Bars");
        Frames(1);
        const engine::Vec2 bar = Object("HUD/Bar").GetComponent<engine::RectTransform>()->ScreenPosition();
        // The 5 added here matches the bar's height attribute. The bar's pivot is at its bottom
        // centre, so that point should sit on the projected one.
        const engine::Vec3 mast = engine::Camera::main()->WorldToScreenPoint(Object("Ship").GetTransform().Position() + engine::Vec3(0, 5, 0));
        if (c.onScreen) {
            EXPECT_NEAR(bar.x, mast.x, 0.5f);
            EXPECT_NEAR(bar.y, mast.y, 0.5f);
        } else {
            // A point behind the camera has no place on screen, so the bar must go to negative
            // pixels on both axes, and its projected point is not compared.
            EXPECT_TRUE(bar.x < 0 && bar.y < 0) << bar.x << " " << bar.y;
        }
        // The fill is set even for the ship that is out of sight.
        EXPECT_FLOAT_EQ(Object("HUD/Bar/Fill").GetComponent<engine::Image>()->fillAmount, c.fill);
    }
}

TEST_F(ShowcaseBehavioursTest, GunSwingsToItsTargetWithinItsArc) {
    struct Case {
        float bearing;   // of the target from the gunboat's bow, degrees
        float gunYaw;    // where the gun ends up
    };
    // The gun turns at most 150 degrees to either side: a target at 170 leaves it at 150, and one
    // at -175 leaves it at -150. Bearings inside the arc are reached exactly.
    const Case cases[] = {{60, 60}, {-120, -120}, {170, 150}, {-175, -150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bearing);
        const float r = glm::radians(c.bearing);
        // The gun sits 3 units ahead of the ship's centre, and the target's z has the same 3
        // added, so the bearing is measured from the gun. A bearing of 60 puts the target near
        // (26, 0, 18).
        WriteScene("Arc", R"(
  <Object name="Gunboat" rotation="0 0 0"><Object name="Gun_0" position="0 1 3"/></Object>
  <Object name="Target" position=")" + std::to_string(30 * std::sin(r)) + " 0 " + std::to_string(3 + 30 * std::cos(r)) + R"("/>
  <Object name="Shell"><DemoShell shooter="Gunboat" target="Target" gun="Gun_0" turnSpeed="90" muzzle="0 0 2" delay="10" flightTime="100"/></Object>
)");
        LoadScene("Arc");
        // At 90 degrees a second, 3 s allows 270 degrees of turning, more than the 150 needed. The
        // delay of 10 s keeps the shell from firing meanwhile.
        Frames(150);  // 3 s: time enough to swing round
        engine::Transform& gun = Object("Gunboat/Gun_0").GetTransform();
        // Angles a full turn apart are the same heading, so the difference is wrapped: a gun read
        // as 240 against an expected -120 differs by 360, which becomes 0.
        EXPECT_NEAR(std::remainder(gun.LocalEulerAngles().y - c.gunYaw, 360.0f), 0.0f, 0.5f);
        // The clock now reads 10.2 s, just past the delay. With a flight of 100 s the shell has
        // done only about 0.2 percent of its way, so its position still shows where the muzzle
        // was.
        Frames(360);  // the first shot, slow, is still at the muzzle of the turned gun
        auto* shell = Object("Shell").GetComponent<demo::DemoShell>();
        ASSERT_TRUE(shell->Flying());
        EXPECT_LT(glm::distance(Object("Shell").GetTransform().Position(), gun.TransformPoint({0, 0, 2})), 0.3f);
    }
}

// The shipped showcase reads cleanly and plays: every shell fires and
// lands, and the HUD's button moves the hull bar on.
TEST_F(ShowcaseBehavioursTest, ShippedShowcasePlaysHeadless) {
    // From here scenes come from the shipped content folder, so this has to be set before
    // LoadScene.
    engine::Resources::SetContentRoot(BROADSIDE_SOURCE_DIR "/content");
    engine::EventSystem::ClearQueue();
    engine::Screen::SetSize(1920, 1080);
    engine::Scene& scene = LoadScene("Showcase");
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Showcase");
    driver::ScriptDriver d;
    // The 4 s of waiting also give the shells time to fly, since their landings are checked after
    // the script. The tap must move the slider and its text together, from 70 to 80.
    const driver::StepResult r = d.Run(R"(wait 4
expect HUD/Hull/Bar Slider.value 70
tap HUD/Repair
expect HUD/Hull/Bar Slider.value 80
expect HUD/Hull/Value Text.text 80%
)");
    EXPECT_TRUE(r.ok) << r.message;
    std::vector<demo::DemoShell*> shells;
    scene.Find("Shells")->GetComponentsInChildren(shells);
    // With no shells the loop below would pass without checking anything.
    ASSERT_FALSE(shells.empty());
    for (const demo::DemoShell* shell : shells) EXPECT_GE(shell->landings, 1) << shell->GetSceneObject().Name();
    // The scene reader's complaints start with the file's path.
    for (const std::string& line : log.Lines()) EXPECT_NE(line.rfind("Scenes/", 0), 0u) << line;
    // These are words the shells log when a gun, shooter or target cannot be found, so a wrong
    // path in the shipped scene fails here even if the shell still flies its fallback course.
    EXPECT_FALSE(log.Contains("no gun"));
    EXPECT_FALSE(log.Contains("no shooter"));
}

}  // namespace
