// A scene's physics world, kept in step with its objects: before each
// step the poses of colliders and the state of bodies are read from the
// objects, after it body positions and velocities are written back, then
// the step's contacts are delivered. The content's collision layers are
// read when the system is made, once per scene.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/components/CollisionLayers.h"

namespace engine {

class Scene;
class Rigidbody;
class PhysicsCollider;
class Behaviour;
class Collider;

class PhysicsSystem : public SceneSystem {
public:
    explicit PhysicsSystem(Scene& scene);

    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    void Add(PhysicsCollider* collider);
    void Remove(PhysicsCollider* collider);

    void OnFixedStep(float dt) override;
    PhysicsWorld& World() { return world_; }
    const CollisionLayers& Layers() const { return layers_; }

    // Told of every contact just before a behaviour handles it: the
    // behaviour, the collider whose contact it is, the other collider, and
    // whether the contact begins (else it lasts). For tools and tests that
    // watch what a scene's contacts do; empty by default.
    using DeliveryTrace = std::function<void(const Behaviour& handler, const Collider& self, const Collider& other, bool begin)>;
    void SetDeliveryTrace(DeliveryTrace trace) { trace_ = std::move(trace); }

    // Benchmarks time the physics step (sync, step, deliveries) with a clock
    // of their own, in seconds; the engine itself never reads a clock.
    void SetStepClock(double (*clock)()) { stepClock_ = clock; }
    // The length of the last step by that clock; 0 without one.
    double LastStepSeconds() const { return lastStepSeconds_; }

private:
    void Step(float dt);
    void SyncShape(PhysicsCollider& c);
    int LayerOf(const PhysicsCollider& c) const;
    static bool IsLive(const PhysicsCollider* c);
    void Deliver(PhysicsCollider* self, PhysicsCollider* other, bool begin);

    CollisionLayers layers_;
    PhysicsWorld world_;
    std::vector<Rigidbody*> bodies_;
    std::vector<PhysicsCollider*> colliders_;
    DeliveryTrace trace_;
    double (*stepClock_)() = nullptr;
    double lastStepSeconds_ = 0;
};

}  // namespace engine
