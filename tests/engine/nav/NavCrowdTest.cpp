// Agents chasing across the sea: round islands, turning, stopping, keeping
// apart, switching off, and tiles changing under their paths.
#include "engine/nav/NavCrowd.h"

#include "NavTestSea.h"
#include "engine/core/Log.h"
#include "engine/nav/NavPathFinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::IslandShape;
using engine::NavAgent;
using engine::NavAgentHandle;
using engine::NavCrowd;
using engine::NavLayoutId;
using engine::NavTileId;
using engine::NavWorld;

// Lets agents sail over a sea of two tiles and checks where they end up, how they turn, how they
// keep apart and what they do when the tiles change. The fixture builds the world and its layouts
// first and the crowd on top of it, and keeps the handle of every agent it adds. Tests set a
// destination, advance time with Step or RunUntil, and read the agent back. Tests that loop over
// cases in the shared crowd switch each agent off when done, so it does not stand in the next
// one's way. Headings are measured in degrees from +z, positive towards +x.
float YawDegrees(const NavAgent& agent) {
    const glm::vec3 f = agent.Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// Two tiles side by side: the west one shows a U island open towards -z
// (or open water, a long wall, or the U with the way round one of its arms
// shut), the east one open water.
class NavCrowdTest : public ::testing::Test {
protected:
    NavCrowdTest() : world(navtest::SeaSettings()), crowd(world) {
        // The second pair of a box is its half size, so this wall runs from x -30 to 30 and from z
        // 13 to 17.
        const std::vector<IslandShape> wall = {IslandShape::Box({0.0f, 15.0f}, {30.0f, 2.0f}, 0.0f)};
        std::vector<IslandShape> westShut = navtest::UIsland({0.0f, 0.0f});
        // Copied before the western box is added; copied later, it would have both ways shut and
        // no way round at all.
        std::vector<IslandShape> eastShut = westShut;
        // Reaches from x -50, the tile's edge, to -14 at the arm, which closes the gap on the west
        // side. The eastern box mirrors it.
        westShut.push_back(IslandShape::Box({-32.0f, 0.0f}, {18.0f, 2.0f}, 0.0f));
        eastShut.push_back(IslandShape::Box({32.0f, 0.0f}, {18.0f, 2.0f}, 0.0f));
        // The position in this array is the number ShowLayout takes: 0 the U, 1 open water, 2 the
        // wall, 3 west side shut, 4 east side shut.
        const NavLayoutId layouts[] = {world.AddLayout(navtest::UIsland({0.0f, 0.0f})), world.AddLayout({}),
                                       world.AddLayout(wall), world.AddLayout(westShut), world.AddLayout(eastShut)};
        // The last argument picks the layout shown at first, so west starts with the U and east
        // with open water.
        west = world.AddTile({0.0f, 0.0f}, layouts, 0);
        east = world.AddTile({100.0f, 0.0f}, layouts, 1);
    }

    NavAgent& Add(glm::vec3 position, float speed = 6.0f, float stoppingDistance = 2.0f) {
        // The handle is kept as well as the reference returned, because mesh queries and removal
        // go by handle.
        handles.push_back(crowd.AddAgent(position));
        NavAgent& agent = *crowd.Agent(handles.back());
        agent.SetSpeed(speed);
        agent.SetAngularSpeed(180.0f);
        agent.SetStoppingDistance(stoppingDistance);
        agent.SetRadius(1.0f);
        return agent;
    }
    NavAgent& At(std::size_t i) { return *crowd.Agent(handles[i]); }

    // Must stay declared before crowd: members are built in this order and destroyed in reverse,
    // and the crowd is built on this world.
    NavWorld world;
    NavCrowd crowd;
    NavTileId west = 0;
    NavTileId east = 0;
    std::vector<NavAgentHandle> handles;
};

TEST_F(NavCrowdTest, ReachesATargetBehindTheConcaveIslandAndStopsAtItsStoppingDistance) {
    struct Case {
        glm::vec3 start;
        float stoppingDistance;
        float degreesPerSecond;
    };
    // From straight in front of the pocket, from inside it, and a fast ship
    // that turns slowly, swinging wide of its corners.
    const Case cases[] = {{{0.0f, 0.0f, -35.0f}, 2.0f, 180.0f},
                          {{0.0f, 0.0f, -4.0f}, 5.0f, 180.0f},
                          {{-30.0f, 0.0f, -30.0f}, 2.0f, 40.0f}};
    const glm::vec3 target{0.0f, 0.0f, 30.0f};
    for (const Case& c : cases) {
        NavAgent& agent = Add(c.start, 6.0f, c.stoppingDistance);
        agent.SetAngularSpeed(c.degreesPerSecond);
        agent.SetDestination(target);
        const NavAgentHandle handle = handles.back();
        bool stayedOnSea = true;
        navtest::RunUntil(crowd, 60.0f, [&] {
            // Asked during the run and accumulated, so even a short spell on the island is caught,
            // not just the final position.
            stayedOnSea = stayedOnSea && crowd.IsOnNavMesh(handle);
            return crowd.Agent(handle)->Arrived();
        });
        // One more second after arrival shows that the ship stays stopped and does not drift on or
        // circle back.
        navtest::RunUntil(crowd, 1.0f, [] { return false; });
        const float distance = glm::length(agent.Position() - target);
        EXPECT_TRUE(agent.Arrived());
        EXPECT_TRUE(stayedOnSea) << "never ran onto the island";
        EXPECT_LE(distance, c.stoppingDistance + 0.05f);
        // Together with the check above this leaves a narrow band: a stopping distance of 2 must
        // end between 1.7 and 2.05.
        EXPECT_GE(distance, c.stoppingDistance - 0.3f) << "stops at its distance, not on top of the target";
        EXPECT_FLOAT_EQ(glm::length(agent.Velocity()), 0.0f);
        // The next case heads for the same target, and a ship still parked there would keep it
        // away.
        agent.SetEnabled(false);
    }
}

TEST_F(NavCrowdTest, ASearchLongerThanTheStepBudgetCarriesOverSteps) {
    engine::NavCrowdSettings tight;
    tight.expansionBudget = 25;
    // A second crowd on the same world, so the small budget applies to this test's agent alone.
    NavCrowd slow(world, tight);
    const NavAgentHandle handle = slow.AddAgent({0.0f, 0.0f, -4.0f});
    NavAgent& agent = *slow.Agent(handle);
    agent.SetSpeed(6.0f);
    agent.SetStoppingDistance(2.0f);
    agent.SetDestination({0.0f, 0.0f, 30.0f});
    int mostCells = 0;
    navtest::RunUntil(slow, 60.0f, [&] {
        // Keeps the largest count of any step. Arriving proves that a search cut off by the budget
        // is taken up again, and the maximum proves that no step went over it.
        mostCells = std::max(mostCells, slow.ExpansionsLastStep());
        return agent.Arrived();
    });
    EXPECT_TRUE(agent.Arrived());
    EXPECT_LE(mostCells, 25);
}

TEST_F(NavCrowdTest, TurnsAtItsAngularSpeed) {
    struct Case {
        float degreesPerSecond;
        glm::vec3 destination;  // seen from (100, 0, 0) facing +z
        float turn;             // degrees, positive towards +x
    };
    const Case cases[] = {
        {90.0f, {140.0f, 0.0f, 0.0f}, 90.0f},
        {45.0f, {60.0f, 0.0f, 0.0f}, -90.0f},
        {120.0f, {140.0f, 0.0f, -40.0f}, 135.0f},
    };
    for (const Case& c : cases) {
        // With speed 0 the agent turns on the spot, so the direction to its destination stays the
        // same throughout.
        NavAgent& agent = Add({100.0f, 0.0f, 0.0f}, 0.0f, 0.0f);
        agent.SetAngularSpeed(c.degreesPerSecond);
        agent.SetDestination(c.destination);
        // For example, 135 degrees at 120 per second take 1.125 seconds, and about 67.5 degrees
        // are due halfway.
        const float seconds = std::abs(c.turn) / c.degreesPerSecond;
        navtest::RunUntil(crowd, seconds * 0.5f, [] { return false; });
        EXPECT_NEAR(std::abs(YawDegrees(agent)), std::abs(c.turn) * 0.5f, 3.0f) << "halfway";
        // The small extra time covers a turn that ends partway through a step.
        navtest::RunUntil(crowd, seconds * 0.5f + 0.04f, [] { return false; });
        EXPECT_NEAR(std::abs(YawDegrees(agent)), std::abs(c.turn), 0.5f) << "turned";
        // The checks above use absolute values and would accept a turn to the wrong side; the
        // product is positive only if both angles have the same sign.
        EXPECT_GT(YawDegrees(agent) * c.turn, 0.0f) << "the short way round";
        agent.SetEnabled(false);
    }
}

TEST_F(NavCrowdTest, AgentsWithOneDestinationDoNotStack) {
    const glm::vec3 target{60.0f, 0.0f, 0.0f};
    // Four from scattered places and three from the very same spot.
    const glm::vec3 starts[] = {{30.0f, 0.0f, -30.0f}, {30.0f, 0.0f, 30.0f}, {90.0f, 0.0f, 30.0f},
                                {90.0f, 0.0f, -30.0f}, {60.0f, 0.0f, -40.0f}, {60.0f, 0.0f, -40.0f},
                                {60.0f, 0.0f, -40.0f}};
    for (const glm::vec3& start : starts) {
        // Seven ships of radius 1 cannot all get within 0.5 of one point, so those held off by the
        // pack have to count as arrived too.
        Add(start, 5.0f, 0.5f).SetDestination(target);
    }
    navtest::RunUntil(crowd, 30.0f, [] { return false; });
    for (std::size_t i = 0; i < handles.size(); ++i) {
        EXPECT_TRUE(At(i).Arrived()) << i;
        EXPECT_LT(glm::length(At(i).Position() - target), 8.0f) << i << " is in the pack round the target";
        for (std::size_t j = i + 1; j < handles.size(); ++j) {
            // Two radii make 2, and 1.8 allows a slight overlap. Starting j at i + 1 checks each
            // pair once.
            EXPECT_GE(glm::length(At(i).Position() - At(j).Position()), 1.8f) << i << " and " << j;
        }
    }
}

TEST_F(NavCrowdTest, SwitchedOffItStopsAndOnAgainItGoesOnFromWhereItsOwnerPutIt) {
    NavAgent& agent = Add({60.0f, 0.0f, -30.0f});
    agent.SetDestination({60.0f, 0.0f, 40.0f});
    navtest::RunUntil(crowd, 2.0f, [] { return false; });
    // Makes sure the ship is really under way, or the zero velocity below would prove nothing.
    ASSERT_GT(glm::length(agent.Velocity()), 1.0f);

    agent.SetEnabled(false);
    const glm::vec3 stoppedAt = agent.Position();
    navtest::RunUntil(crowd, 1.0f, [] { return false; });
    EXPECT_EQ(agent.Position(), stoppedAt);
    EXPECT_FLOAT_EQ(glm::length(agent.Velocity()), 0.0f);
    EXPECT_FALSE(crowd.IsOnNavMesh(handles.back())) << "a switched-off agent is on no mesh";

    const glm::vec3 placed{120.0f, 3.0f, -20.0f};
    agent.SetPosition(placed);
    EXPECT_EQ(agent.Position(), glm::vec3(120.0f, 0.0f, -20.0f)) << "kept at height 0";
    agent.SetEnabled(true);
    crowd.Step(0.1f);
    // At speed 6 a step of 0.1 seconds covers at most 0.6, so the agent goes on from where it was
    // placed and does not jump back to where it was switched off.
    EXPECT_LE(glm::length(agent.Position() - glm::vec3(120.0f, 0.0f, -20.0f)), 0.6f + 1e-4f);
    // The destination is not set again: it survives being switched off and moved.
    navtest::RunUntil(crowd, 30.0f, [&] { return agent.Arrived(); });
    EXPECT_TRUE(agent.Arrived());
}

TEST_F(NavCrowdTest, AnAgentOnAnIslandIsOffTheMeshAndStaysPut) {
    struct Case {
        const char* name;
        glm::vec3 position;
    };
    const Case cases[] = {
        {"on the back of the U", {0.0f, 0.0f, 10.0f}},
        {"in an arm's clearance", {-10.5f, 0.0f, 0.0f}},
        {"off every tile", {0.0f, 0.0f, 80.0f}},
    };
    for (const Case& c : cases) {
        NavAgent& agent = Add(c.position);
        agent.SetDestination({60.0f, 0.0f, 0.0f});
        crowd.Step(0.1f);
        EXPECT_FALSE(crowd.IsOnNavMesh(handles.back())) << c.name;
        // An agent on the mesh could have moved up to 0.6 in this step; this one must not move at
        // all, so the comparison is exact.
        EXPECT_EQ(agent.Position(), c.position) << c.name;
        agent.SetEnabled(false);
    }
    // The counterpart to the cases above: the same query has to say yes on open water.
    Add({0.0f, 0.0f, -30.0f});
    EXPECT_TRUE(crowd.IsOnNavMesh(handles.back())) << "open water in front of the U";
}

TEST_F(NavCrowdTest, TileChangesKeepAgentsAndPathsValid) {
    NavAgent& agent = Add({0.0f, 0.0f, -4.0f}, 4.0f, 1.0f);
    const NavAgentHandle handle = handles.back();
    const glm::vec3 target{0.0f, 0.0f, 30.0f};
    agent.SetDestination(target);
    navtest::RunUntil(crowd, 1.0f, [] { return false; });
    ASSERT_TRUE(agent.HasPath()) << "the pocket hides the target: it needs a path";
    // Captures by reference, so each call checks from where the agent is now through its current
    // corners, on the raster as it stands after the latest tile change.
    const auto expectClearLegs = [&] {
        const engine::NavRaster& raster = world.Raster();
        glm::vec2 from{agent.Position().x, agent.Position().z};
        for (const glm::vec2& corner : agent.Corners()) {
            EXPECT_TRUE(engine::NavPathFinder::LineOfSight(raster, from, corner));
            from = corner;
        }
    };

    // A tile far from the path jumps: the path stands.
    world.MoveTile(east, {-100.0f, 0.0f});
    crowd.Step(1.0f / 30.0f);
    // A change elsewhere must not cost a search, or every tile that moves would make the whole
    // crowd look for new paths.
    EXPECT_EQ(crowd.SearchesLastStep(), 0);

    // The way round the arm the path takes is shut: a new path, the other way.
    float side = 0.0f;
    for (const glm::vec2& corner : agent.Corners()) {
        side += corner.x;
    }
    // The sum of the corners' x tells which arm the path goes round: below zero is the west one,
    // and layout 3 shuts that side. Otherwise layout 4 shuts the east.
    world.ShowLayout(west, side < 0.0f ? 3 : 4);
    crowd.Step(1.0f / 30.0f);
    // The blocked path is noticed and replaced within the same step, so the agent does not sail on
    // along a leg that is now shut.
    EXPECT_EQ(crowd.SearchesLastStep(), 1);
    ASSERT_TRUE(agent.HasPath());
    expectClearLegs();
    EXPECT_TRUE(crowd.IsOnNavMesh(handle));

    // Open water: straight on, no path.
    world.ShowLayout(west, 1);
    crowd.Step(1.0f / 30.0f);
    EXPECT_FALSE(agent.HasPath());

    // A long wall across the way: round its end.
    world.ShowLayout(west, 2);
    crowd.Step(1.0f / 30.0f);
    // The agent had no path while the water was open; the wall now hides the target, and that
    // alone has to start a search.
    EXPECT_EQ(crowd.SearchesLastStep(), 1);
    expectClearLegs();
    navtest::RunUntil(crowd, 60.0f, [&] { return agent.Arrived(); });
    EXPECT_TRUE(agent.Arrived());
}

TEST_F(NavCrowdTest, BadValuesAreLoggedAndLeaveTheAgentUsable) {
    engine::LogCapture log;
    NavAgent& agent = Add({60.0f, 0.0f, 0.0f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A good destination first, so the next call can show that a bad one leaves it in place.
    agent.SetDestination({60.0f, 0.0f, 20.0f});
    agent.SetDestination({nan, 0.0f, 0.0f});
    agent.SetSpeed(-3.0f);
    agent.SetPosition({nan, 0.0f, 0.0f});
    crowd.Step(-1.0f);
    crowd.Step(nan);
    // One line for each bad call: the destination, the speed, the position and the two steps.
    EXPECT_EQ(log.Count("Nav:"), 5);
    EXPECT_EQ(agent.Destination(), glm::vec3(60.0f, 0.0f, 20.0f));
    // A negative speed becomes 0 and does not leave the former 6, unlike the bad destination and
    // position, which change nothing.
    EXPECT_EQ(agent.Speed(), 0.0f);
    EXPECT_EQ(agent.Position(), glm::vec3(60.0f, 0.0f, 0.0f));

    const NavAgentHandle gone = handles.back();
    crowd.RemoveAgent(gone);
    EXPECT_EQ(crowd.Agent(gone), nullptr);
    EXPECT_FALSE(crowd.IsOnNavMesh(gone));
    const NavAgentHandle reused = crowd.AddAgent({60.0f, 0.0f, 0.0f});
    // The slot is used again, so the index alone cannot tell the old agent from the new one; the
    // handles must differ in something else.
    EXPECT_EQ(reused.index, gone.index);
    EXPECT_EQ(crowd.Agent(gone), nullptr) << "a stale handle does not reach the new agent";
    EXPECT_NE(crowd.Agent(reused), nullptr);
}

}  // namespace
