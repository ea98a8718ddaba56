// Navigation on scene objects. A sea tile (`NavSeaTile`) lists its island
// layouts, objects whose `IslandFootprint` children mark land; the scene's
// navigation system rasterises every layout once, then follows the tiles as
// they jump and as their shown layout changes (the active one counts).
// `NavMeshAgent` steers its ship around the islands to its destination.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"
#include "engine/nav/NavAgent.h"

namespace engine {

class NavSystem;

// Land on a layout: a circle, or a box turned with its object's yaw.
class IslandFootprint : public Behaviour {
public:
    int shape = 0;  // 0 circle, 1 box
    float radius = 5;
    Vec2 halfExtents{5, 5};

    static void DeclareFields(FieldTable<IslandFootprint>& f) {
        f.Field("shape", &IslandFootprint::shape).Field("radius", &IslandFootprint::radius);
        f.Field("halfExtents", &IslandFootprint::halfExtents);
    }
};

class NavSeaTile : public Behaviour {
public:
    float tileSize = 100;
    float cellSize = 1;
    float clearance = 2;
    std::vector<Ref<SceneObject>> layouts;

    static void DeclareFields(FieldTable<NavSeaTile>& f) {
        // A tile of a few kilometres at most, cells from 5 cm to 100 m.
        f.Field("tileSize", &NavSeaTile::tileSize, {1, 10000}).Field("cellSize", &NavSeaTile::cellSize, {0.05, 100});
        f.Field("clearance", &NavSeaTile::clearance, {0, 1000}).Field("layouts", &NavSeaTile::layouts);
    }

    void Awake() override;
    void OnDestroy() override;

private:
    friend class NavSystem;
    int tile_ = -1;
    int shown_ = -1;
    Vec2 placed_{0, 0};
    std::uint64_t placedVersion_ = 0;  // the transform's world version when placed_ was read
};

class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;
    float angularSpeed = 120;
    float stoppingDistance = 0;
    float radius = 1;

    static void DeclareFields(FieldTable<NavMeshAgent>& f) {
        f.Field("speed", &NavMeshAgent::speed).Field("angularSpeed", &NavMeshAgent::angularSpeed);
        f.Field("stoppingDistance", &NavMeshAgent::stoppingDistance).Field("radius", &NavMeshAgent::radius);
    }

    void SetDestination(const Vec3& destination);
    // Placed over open water (false while switched off).
    bool isOnNavMesh() const;
    Vec3 velocity() const;
    bool HasArrived() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavSystem;
    NavAgent* Agent() const;
    NavSystem* system_ = nullptr;  // the scene's, from Awake on; it outlives every agent
    NavAgentHandle handle_;
    Vec3 written_{0, 0, 0};
    Quat writtenRotation_{1, 0, 0, 0};
};

void RegisterNavComponents();

}  // namespace engine
