// Every navigation agent on the sea, stepped together once a frame: path
// searches shared out under a per-frame budget, steering along the paths,
// separation so ships do not stack, turning at each ship's angular speed.
#pragma once

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavPathFinder.h"
#include "engine/nav/NavWorld.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

struct NavCrowdSettings {
    // A* cells all searches of one step may expand together; a search that
    // runs out carries on in the next steps, the others wait their turn.
    int expansionBudget = 2000;
    // One search gives up (and follows the best partial path) after this.
    int maxExpansionsPerSearch = 6000;
    // Cheap searches still cost their sight lines: at most this many a step.
    int maxSearchesPerStep = 16;
    std::size_t maxPathCorners = 48;
    // A path is searched again once its destination has moved by this share
    // of the remaining distance (and by at least two cells).
    float replanFraction = 0.15f;
    // How strongly agents steer away from neighbours, against their path.
    float separationWeight = 1.5f;
};

class NavCrowd {
public:
    explicit NavCrowd(NavWorld& world, const NavCrowdSettings& settings = {});

    NavAgentHandle AddAgent(glm::vec3 position, const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    void RemoveAgent(NavAgentHandle handle);
    // Null for a removed or unknown handle. Do not keep the pointer past the
    // next AddAgent.
    NavAgent* Agent(NavAgentHandle handle);
    const NavAgent* Agent(NavAgentHandle handle) const;
    int AgentCount() const { return count_; }

    // On and over a walkable cell of the sea.
    bool IsOnNavMesh(NavAgentHandle handle) const;

    void Step(float dt);

    int SearchesLastStep() const { return searchesLastStep_; }
    int ExpansionsLastStep() const { return expansionsLastStep_; }

private:
    struct Contact {
        std::uint32_t a;
        std::uint32_t b;
    };

    bool NeedsPath(NavAgent& agent, float distance, float cellSize, const NavRaster& raster) const;
    bool FollowDestination(NavAgent& agent, const NavRaster& raster) const;
    void PlanPaths(const NavRaster& raster);
    int RunSearch(std::uint32_t index, const NavRaster& raster, int budget);
    void ApplySearch(NavAgent& agent, const NavRaster& raster);
    glm::vec2 SteerTarget(NavAgent& agent, bool direct, const NavRaster& raster, bool& lastLeg) const;
    void FindNeighbours();
    void SpreadArrival(float cellSize);
    void Move(NavAgent& agent, glm::vec2 direction, bool lastLeg, const NavRaster& raster, float dt);
    void ResolveOverlaps(const NavRaster& raster);
    void Reserve();

    NavWorld& world_;
    NavCrowdSettings settings_;
    NavPathFinder finder_;
    std::vector<NavAgent> agents_;
    std::vector<std::uint32_t> free_;
    int count_ = 0;

    // Scratch, sized when agents are added so a step allocates nothing.
    std::vector<std::uint32_t> active_;   // on and on the sea
    std::vector<std::uint32_t> pending_;  // wanting a path search
    std::vector<glm::vec2> push_;         // separation, per agent slot
    std::vector<std::uint8_t> direct_;    // destination in sight, per slot
    std::vector<Contact> contacts_;
    std::uint32_t searchCursor_ = 0;
    // The one search that may run over several steps.
    static constexpr std::uint32_t NoAgent = UINT32_MAX;
    std::uint32_t searching_ = NoAgent;
    std::uint32_t searchingGeneration_ = 0;
    std::uint32_t searchVersion_ = 0;
    glm::vec2 searchStart_{0.0f};
    glm::vec2 searchGoal_{0.0f};
    int searchesLastStep_ = 0;
    int expansionsLastStep_ = 0;
};

}  // namespace engine
