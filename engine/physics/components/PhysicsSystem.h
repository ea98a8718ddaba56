// A scene's physics world, kept in step with its objects: before each
// step the poses of colliders and the state of bodies are read from the
// objects, after it body positions and velocities are written back, then
// the step's contacts are delivered.
#pragma once

#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Scene;
class Rigidbody;
class PhysicsCollider;

class PhysicsSystem : public SceneSystem {
public:
    explicit PhysicsSystem(Scene& scene);

    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    void Add(PhysicsCollider* collider);
    void Remove(PhysicsCollider* collider);

    void OnFixedStep(float dt) override;
    PhysicsWorld& World() { return world_; }

private:
    void SyncShape(PhysicsCollider& c);
    static bool IsLive(const PhysicsCollider* c);
    void Deliver(PhysicsCollider* self, PhysicsCollider* other, bool begin);

    PhysicsWorld world_;
    std::vector<Rigidbody*> bodies_;
    std::vector<PhysicsCollider*> colliders_;
};

}  // namespace engine
