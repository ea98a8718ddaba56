// Trigger contacts and bodies of the physics world, step by step.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Seconds of one ordinary step. The ballistic test also builds its tolerance from it, so a longer
// step widens what that test accepts.
constexpr float kStep = 0.02f;

// A ContactEvent without its user data pointers, so that whole steps can be compared with ==,
// phase and order included.
struct Report {
    ContactPhase phase;
    ShapeId a;
    ShapeId b;
    bool operator==(const Report&) const = default;
};

// Advances the world by one kStep and copies its contacts in the order the world lists them. The
// copy can still be compared after later steps, and world.Contacts() itself keeps this step's
// events until then.
std::vector<Report> StepAndRead(PhysicsWorld& world) {
    world.Step(kStep);
    std::vector<Report> out;
    for (const ContactEvent& e : world.Contacts()) {
        out.push_back({e.phase, e.a, e.b});
    }
    return out;
}

// Replaces the whole pose, not just the position: rotation goes back to identity (glm::quat takes
// w first) and scale to 1. The position is in world space, also for a shape that belongs to a
// body.
void Place(PhysicsWorld& world, ShapeId shape, glm::vec3 position) {
    world.SetPose(shape, Pose{position, glm::quat(1, 0, 0, 0), glm::vec3(1)});
}

// A pick-up (trigger box) on the sea and the player's hull that sails
// through it.
class TriggerContactTest : public ::testing::Test {
protected:
    // The pick-up is created first and so has the lower slot, which makes it side a in the
    // expected reports. Box sizes are half-widths: the pair overlaps along x while the centres are
    // less than 1 + 2 = 3 apart. At 20 the hull starts well clear.
    TriggerContactTest() {
        pickUp = world.CreateBox({0, 0, 0}, {1, 1, 1}, &pickUpTag);
        world.SetTrigger(pickUp, true);
        hull = world.CreateBox({0, 0, 0}, {2, 1, 4}, &hullTag);
        Place(world, hull, {20, 0, 0});
    }

    PhysicsWorld world;
    // The tags' values play no part. The world gets their addresses as user data, and the first
    // test checks that each event hands back the right one.
    int pickUpTag = 1;
    int hullTag = 2;
    ShapeId pickUp;
    ShapeId hull;
};

TEST_F(TriggerContactTest, BeginsOnceThenStaysEveryStepAndStopsAfterSeparation) {
    EXPECT_TRUE(StepAndRead(world).empty());

    // Centres 2 apart against a reach of 3, so the boxes overlap by 1.
    Place(world, hull, {2, 0, 0});
    const std::vector<Report> first = StepAndRead(world);
    // The step in which an overlap starts reports it twice, Begin and then Stay. This is an ASSERT
    // because the lines below index into the contacts.
    ASSERT_EQ(first, (std::vector<Report>{{ContactPhase::Begin, pickUp, hull}, {ContactPhase::Stay, pickUp, hull}}));
    EXPECT_EQ(world.Contacts()[0].userDataA, &pickUpTag);
    EXPECT_EQ(world.Contacts()[0].userDataB, &hullTag);

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(StepAndRead(world), (std::vector<Report>{{ContactPhase::Stay, pickUp, hull}})) << "step " << i;
    }

    // Just past the reach of 3, leaving a gap of 0.01. The overlap ends with an empty list and no
    // report of its own.
    Place(world, hull, {3.01f, 0, 0});
    EXPECT_TRUE(StepAndRead(world).empty());
    Place(world, hull, {2, 0, 0});
    EXPECT_EQ(StepAndRead(world).front().phase, ContactPhase::Begin) << "a new overlap begins again";
}

TEST_F(TriggerContactTest, ShapeSwitchedOffMidOverlapEndsSilentlyAndBeginsAgainWhenBackOn) {
    // Two steps bring the pair past its Begin, so a Begin seen further down can only come from the
    // switching.
    Place(world, hull, {0, 0, 0});
    StepAndRead(world);
    StepAndRead(world);

    world.SetEnabled(pickUp, false);
    EXPECT_TRUE(StepAndRead(world).empty());
    EXPECT_TRUE(StepAndRead(world).empty());

    world.SetEnabled(pickUp, true);
    EXPECT_EQ(StepAndRead(world).front().phase, ContactPhase::Begin);

    // Off and on again between two steps, as a pooled pick-up dropped again
    // at once: the old overlap is over, this one is new.
    world.SetEnabled(pickUp, false);
    world.SetEnabled(pickUp, true);
    EXPECT_EQ(StepAndRead(world).front().phase, ContactPhase::Begin);
}

// Shape ids are reused by index, so an overlap remembered by index alone would greet the new shape
// with Stay. The expected first report is Begin, under the full new id.
TEST_F(TriggerContactTest, DestroyedShapeWhoseSlotIsReusedDoesNotInheritTheOverlap) {
    Place(world, hull, {0, 0, 0});
    StepAndRead(world);
    world.DestroyShape(pickUp);
    const ShapeId replacement = world.CreateBox({0, 0, 0}, {1, 1, 1}, nullptr);
    world.SetTrigger(replacement, true);
    // If the new shape took another slot, the checks below would pass without testing reuse at
    // all.
    ASSERT_EQ(replacement.index, pickUp.index) << "the fixture relies on slot reuse";

    const std::vector<Report> reports = StepAndRead(world);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), (Report{ContactPhase::Begin, replacement, hull}));

    LogCapture log;
    EXPECT_FALSE(world.IsEnabled(pickUp));
    EXPECT_EQ(log.Lines().size(), 0u) << "asking whether a destroyed shape is on is no error";
    // The old id has the same index as the living replacement, yet it must not reach it: the call
    // is logged and refused.
    world.SetEnabled(pickUp, true);
    EXPECT_TRUE(log.Contains("no such shape")) << "a stale handle is refused";
    EXPECT_TRUE(world.IsEnabled(replacement));
}

TEST_F(TriggerContactTest, LayersThatDoNotMeetHaveNoContactsAndMeetingAgainBeginsAnew) {
    Place(world, hull, {0, 0, 0});
    world.SetLayer(pickUp, 6);
    world.SetLayer(hull, 2);
    EXPECT_EQ(world.Layer(pickUp), 6);
    // A new matrix lets all the layers used here meet, so one SetMeet(6, 2, false) is enough to
    // part the pick-up from the hull.
    CollisionMatrix apart;
    apart.SetMeet(6, 2, false);
    world.SetCollisionMatrix(apart);
    EXPECT_TRUE(StepAndRead(world).empty());

    // The shapes have not moved since the start. Letting the layers meet again counts as a new
    // overlap, so Begin comes before Stay.
    world.SetCollisionMatrix(CollisionMatrix{});
    EXPECT_EQ(StepAndRead(world).front().phase, ContactPhase::Begin);
    EXPECT_EQ(StepAndRead(world).front().phase, ContactPhase::Stay);
    // The hull moves to a layer the pick-up does not meet, then back.
    apart.SetMeet(6, 3, false);
    // The matrix still parts 6 from 2 and now parts 6 from 3 as well. That is why the hull later
    // goes to layer 4: back on layer 2 it would still have no contact.
    world.SetCollisionMatrix(apart);
    world.SetLayer(hull, 3);
    EXPECT_TRUE(StepAndRead(world).empty());
    world.SetLayer(hull, 4);
    EXPECT_EQ(StepAndRead(world).front().phase, ContactPhase::Begin);

    LogCapture log;
    // 32 and -1 lie just outside either end of the range. Both calls are logged and the hull keeps
    // layer 4.
    world.SetLayer(hull, 32);
    world.SetLayer(hull, -1);
    EXPECT_EQ(log.Count("a layer is a number from 0 to 31"), 2);
    EXPECT_EQ(world.Layer(hull), 4);
}

// Walks the live contact list while changing the shapes it speaks of. The list has to stay as the
// step left it, and the walker asks IsEnabled before each delivery to drop reports that are out of
// date.
TEST(ContactDispatchTest, HandlersMaySwitchOffDestroyAndCreateShapesWhileTheStepIsWalked) {
    PhysicsWorld world;
    const ShapeId shell = world.CreateSphere({0, 0, 0}, 1.0f, nullptr);
    world.SetTrigger(shell, true);
    const ShapeId hullA = world.CreateBox({0, 0, 0}, {1, 1, 1}, nullptr);
    const ShapeId hullB = world.CreateBox({0, 0, 0}, {1, 1, 1}, nullptr);
    Place(world, hullA, {1, 0, 0});
    Place(world, hullB, {-1, 0, 0});
    world.Step(kStep);
    // A copy made before any change, to compare the walk with. Two pairs with a Begin and a Stay
    // each make four events; the hulls are both solid and report nothing between them.
    const std::vector<ContactEvent> collected(world.Contacts().begin(), world.Contacts().end());
    ASSERT_EQ(collected.size(), 4u);

    // The first handler hides the shell and sinks hull B; a pool grows.
    std::vector<ContactEvent> walked;
    std::vector<ShapeId> delivered;
    for (const ContactEvent& e : world.Contacts()) {
        walked.push_back(e);
        // IsEnabled is false for a switched-off shape and for a destroyed one, so this one test
        // covers both.
        if (world.IsEnabled(e.a) && world.IsEnabled(e.b)) {
            delivered.push_back(e.b);
        }
        if (walked.size() == 1) {
            world.SetEnabled(shell, false);
            world.DestroyShape(hullB);
            // Creating many shapes makes the shape storage grow during the walk, which must not
            // disturb the events being read.
            for (int i = 0; i < 64; ++i) {
                world.CreateSphere({0, 0, 0}, 0.1f, nullptr);
            }
        }
    }
    ASSERT_EQ(walked.size(), collected.size());
    for (std::size_t i = 0; i < walked.size(); ++i) {
        EXPECT_EQ(walked[i].phase, collected[i].phase);
        EXPECT_EQ(walked[i].b, collected[i].b);
    }
    // Hull A's Begin is delivered before the change. Its Stay and both of hull B's events then
    // fail the check, since the shell is off.
    EXPECT_EQ(delivered, (std::vector<ShapeId>{hullA})) << "only the report handled before the switch-off";
}

TEST(ContactRuleTest, OnlyPairsWithATriggerFromDifferentBodiesReport) {
    PhysicsWorld world;
    const BodyId ship = world.CreateBody({0, 0, 0});
    const ShapeId shipHull = world.CreateBox({0, 0, 0}, {2, 1, 5}, nullptr, ship);
    // The centre is an offset within the shape's pose: with half-depth 20 the box reaches from z 0
    // to 40 ahead of the ship.
    const ShapeId rangeBox = world.CreateBox({0, 0, 20}, {1, 1, 20}, nullptr, ship);
    world.SetTrigger(rangeBox, true);
    const ShapeId otherHull = world.CreateBox({0, 0, 0}, {2, 1, 5}, nullptr, world.CreateBody({0, 0, 0}));
    // Two solid hulls overlap each other and the range box overlaps both.
    Place(world, shipHull, {0, 0, 0});
    Place(world, rangeBox, {0, 0, 0});
    Place(world, otherHull, {0, 0, 3});

    const std::vector<Report> reports = StepAndRead(world);
    // Along z the ship's hull covers -5 to 5, the other hull -2 to 8 and the range box 0 to 40, so
    // all three pairs overlap. The two hulls have no trigger between them, and range box and
    // ship's hull share a body, which leaves one pair.
    EXPECT_EQ(reports, (std::vector<Report>{{ContactPhase::Begin, rangeBox, otherHull},
                                            {ContactPhase::Stay, rangeBox, otherHull}}));
}

TEST(ContactRuleTest, LargeSeaBoxMeetsShellsAnywhereOverIt) {
    PhysicsWorld world;
    const ShapeId sea = world.CreateBox({0, -1, 0}, {2000, 1, 2000}, nullptr);
    std::vector<ShapeId> shells;
    for (int i = 0; i < 5; ++i) {
        const ShapeId s = world.CreateSphere({0, 0, 0}, 0.3f, nullptr);
        world.SetTrigger(s, true);
        // The sea's top is at y 0 and the shells' lowest points at -0.1. From the first to the
        // last shell x runs from -1900 to 1900 and z from 1500 to -1300, near the box's edges but
        // inside, and too far apart for shells to meet each other.
        Place(world, s, {-1900.0f + 950.0f * static_cast<float>(i), 0.2f, 1500.0f - 700.0f * static_cast<float>(i)});
        shells.push_back(s);
    }
    Place(world, shells[2], {0, 5, 0});  // still in the air

    int seaHits = 0;
    world.Step(kStep);
    for (const ContactEvent& e : world.Contacts()) {
        // Each overlap also gives a Stay in this step, so only Begins are counted: five shells
        // less the one in the air make four.
        if (e.phase == ContactPhase::Begin) {
            EXPECT_EQ(e.a, sea);
            EXPECT_NE(e.b, shells[2]);
            ++seaHits;
        }
    }
    EXPECT_EQ(seaHits, 4);
}

TEST(ContactOrderTest, SameSceneGivesSameReportsInSlotOrder) {
    // Builds a fresh world on each call, so nothing carries over from one run to the next and any
    // difference comes from the world itself.
    auto play = [] {
        PhysicsWorld world;
        std::vector<ShapeId> shapes;
        for (int i = 0; i < 30; ++i) {
            const float f = static_cast<float>(i);
            const ShapeId s = (i % 3 == 0) ? world.CreateSphere({0, 0, 0}, 1.5f, nullptr)
                                           : world.CreateBox({0, 0, 0}, {1, 1, 2}, nullptr);
            // Even shapes are triggers and odd ones solid, which mixes pairs that report with
            // solid pairs that must not.
            world.SetTrigger(s, i % 2 == 0);
            world.SetPose(s, Pose{{std::fmod(f * 7.3f, 12.0f), 0, std::fmod(f * 3.1f, 9.0f)},
                                  glm::angleAxis(f, glm::vec3(0, 1, 0)), glm::vec3(1)});
            shapes.push_back(s);
        }
        std::vector<std::vector<Report>> steps;
        for (int step = 0; step < 5; ++step) {
            // Every fourth shape moves 2 along x per step, so overlaps start and stop during the
            // run.
            for (std::size_t i = 0; i < shapes.size(); i += 4) {
                Place(world, shapes[i], {static_cast<float>(step) * 2.0f, 0, static_cast<float>(i % 9)});
            }
            steps.push_back(StepAndRead(world));
        }
        return steps;
    };
    const auto first = play();
    EXPECT_EQ(first, play());

    std::size_t total = 0;
    for (const std::vector<Report>& step : first) {
        total += step.size();
        for (std::size_t i = 1; i < step.size(); ++i) {
            const Report& p = step[i - 1];
            const Report& q = step[i];
            // Reports are sorted by a's index, then by b's. The same pair may follow itself only
            // as Begin then Stay: (3, 7) after (3, 5) is in order, while (3, 5) after (3, 7) or a
            // second Stay for one pair fails.
            const bool ordered = p.a.index < q.a.index || (p.a.index == q.a.index && p.b.index < q.b.index) ||
                                 (p.a == q.a && p.b == q.b && p.phase == ContactPhase::Begin &&
                                  q.phase == ContactPhase::Stay);
            EXPECT_TRUE(ordered) << "reports " << i - 1 << " and " << i;
        }
    }
    EXPECT_GT(total, 10u) << "the scene must produce contacts to compare";
}

TEST(BodyTest, BodyCarriesItsShapesAndGravityOnlyWhenSwitchedOn) {
    PhysicsWorld world;
    const BodyId body = world.CreateBody({0, 10, 0});
    const ShapeId shape = world.CreateSphere({0, 0, 0}, 0.5f, nullptr, body);
    // The shape starts where its body is. From here on it is moved by the body alone.
    Place(world, shape, {0, 10, 0});
    world.SetVelocity(body, {5, 0, 0});
    world.Step(0.5f);
    // 5 units a second for 0.5 s gives 2.5. The height is still exactly 10, as gravity is off
    // until asked for.
    EXPECT_EQ(world.Position(body), glm::vec3(2.5f, 10, 0));
    EXPECT_EQ(world.GetPose(shape).position, glm::vec3(2.5f, 10, 0));

    world.SetUseGravity(body, true);
    world.Step(1.0f);
    // One whole second in a single step falls g/2, to 5.095. Adding the new speed times the step
    // instead would fall the full 9.81 and fail here.
    EXPECT_NEAR(world.Position(body).y, 10.0f - 0.5f * 9.81f, 1e-4f);
    EXPECT_NEAR(world.Velocity(body).y, -9.81f, 1e-4f);
    EXPECT_NEAR(world.GetPose(shape).position.x, 7.5f, 1e-4f);
}

// A shell fired from the sea surface lands where the range formula
// v² sin(2a) / g says, to within the distance it flies in one step.
struct BallisticCase {
    float speed;
    float angleDegrees;
};

class BallisticTest : public ::testing::TestWithParam<BallisticCase> {};

TEST_P(BallisticTest, ShellSplashesWhereTheRangeFormulaSays) {
    const auto [speed, angleDegrees] = GetParam();
    constexpr float kRadius = 0.1f;
    PhysicsWorld world;
    // The sea's top lies just under the shell's lowest point, so the shell
    // touches it when its centre comes back to launch height.
    const ShapeId sea = world.CreateBox({0, -kRadius - 50.0f - 1e-4f, 0}, {5000, 50, 5000}, nullptr);
    const BodyId body = world.CreateBody({0, 0, 0});
    const ShapeId shell = world.CreateSphere({0, 0, 0}, kRadius, nullptr, body);
    world.SetTrigger(shell, true);
    world.SetUseGravity(body, true);
    const float a = glm::radians(angleDegrees);
    world.SetVelocity(body, {speed * std::cos(a), speed * std::sin(a), 0});

    // Negative means no splash yet. It also keeps the loop going, and works because each launch
    // flies towards positive x.
    float splashX = -1;
    // 2000 steps are 40 s, far beyond the longest flight here of about 4.6 s, so a shell that
    // misses ends the loop rather than hanging the test.
    for (int step = 0; step < 2000 && splashX < 0; ++step) {
        world.Step(kStep);
        for (const ContactEvent& e : world.Contacts()) {
            if (e.phase == ContactPhase::Begin && e.a == sea && e.b == shell) {
                splashX = world.Position(body).x;
            }
        }
    }
    const float range = speed * speed * std::sin(2 * a) / 9.81f;
    ASSERT_GE(splashX, 0) << "the shell never splashed";
    EXPECT_GE(splashX, range - 1e-3f * range);
    // The splash is noticed at the end of the step that crosses the surface, so x may run over by
    // one step's travel. At 30 and 45 degrees the range is 91.74 and the allowance 0.42. The lower
    // bound only leaves room for rounding.
    EXPECT_LE(splashX, range + speed * std::cos(a) * kStep);
}

INSTANTIATE_TEST_SUITE_P(Launches, BallisticTest,
                         ::testing::Values(BallisticCase{30, 45}, BallisticCase{60, 15}, BallisticCase{20, 70},
                                           BallisticCase{45, 30}));

TEST(BadInputTest, OddValuesAreLoggedAndLeaveTheWorldUsable) {
    LogCapture log;
    const float nan = std::nanf("");
    PhysicsWorld world;
    const BodyId body = world.CreateBody({1, 2, 3});
    const ShapeId box = world.CreateBox({0, 0, 0}, {-1, 2, 1}, nullptr, body);
    world.SetTrigger(box, true);
    const ShapeId probe = world.CreateSphere({0, 0, 0}, 0.1f, nullptr);
    // The probe covers x from 0.85 to 1.05, so it touches the box only if the box's half-width
    // came out as 1.
    Place(world, probe, {0.95f, 0, 0});

    world.SetPose(box, Pose{{nan, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1)});
    world.SetVelocity(body, {0, nan, 0});
    world.SetPosition(body, {nan, nan, nan});
    // A bad step length moves nothing but still looks for overlaps, which matters for the phase
    // expected at the end.
    world.Step(-1.0f);
    world.Step(nan);
    world.SetSphere(box, {0, 0, 0}, 1.0f);
    world.DestroyBody(body);
    world.SetVelocity(body, {1, 0, 0});
    EXPECT_EQ(world.Position(BodyId{}), glm::vec3(0));

    // Nine lines: the negative size, three values that are not numbers, two bad steps, a sphere
    // set on a box, a velocity for a destroyed body and the position of an empty id.
    EXPECT_EQ(log.Count("PhysicsWorld:"), 9);
    EXPECT_TRUE(log.Contains("negative size"));
    // The box kept its last good pose and took |-1| as its half-width, so
    // it still holds the probe; the bad steps moved nothing.
    world.Step(kStep);
    ASSERT_EQ(world.Contacts().size(), 1u);
    // Stay alone, because the pair's Begin already came in the bad steps. Destroying the body
    // neither removed the box nor broke off its overlap.
    EXPECT_EQ(world.Contacts()[0].phase, ContactPhase::Stay);
    EXPECT_EQ(world.Contacts()[0].a, box);
    EXPECT_EQ(world.GetPose(box).position, glm::vec3(0));
}

}  // namespace
}  // namespace engine
