// A scene's navigable sea and its crowd of agents, kept in step with the
// scene: tiles are built on the first step and followed after; agents are
// stepped after every Update and write their pose back to their objects.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavWorld.h"

namespace engine {

class Scene;
class NavSeaTile;
class NavMeshAgent;

class NavSystem : public SceneSystem {
public:
    explicit NavSystem(Scene& scene);
    ~NavSystem() override;

    void Add(NavSeaTile* tile);
    void Remove(NavSeaTile* tile);
    NavAgentHandle AddAgent(NavMeshAgent* agent);
    void RemoveAgent(NavMeshAgent* agent);
    NavCrowd& Crowd() { return *crowd_; }
    bool IsOnNavMesh(const NavMeshAgent& agent) const;

    void OnAfterUpdate(float dt) override;

private:
    void EnsureWorld();
    void BuildTile(NavSeaTile& tile);
    void FollowTiles();
    void FollowTilesIfNeeded() const;

    std::unique_ptr<NavWorld> world_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavSeaTile*> tiles_;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
