// A scene's physics world, kept in step with its objects: before each
// step the poses of colliders and the state of bodies are read from the
// objects, after it body positions and velocities are written back, then
// the step's contacts are delivered. The content's collision layers are
// read when the system is made, once per scene.
#pragma once

#include <cstdint>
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
    // Switched on: stepped again. A body or collider that is off is held
    // still and its shape switched off once, then skipped until it is on
    // again (pooled clones spend most of their time so).
    void Wake(Rigidbody* body);
    void Wake(PhysicsCollider* collider);
    // Whether the next step will look at it (tests tell the skipping by it).
    bool IsSkipped(const Rigidbody* body) const;
    bool IsSkipped(const PhysicsCollider* collider) const;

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
    template <class T>
    static void Append(std::vector<T*>& list, std::vector<std::uint8_t>& idle, T* item);
    template <class T>
    static void Erase(std::vector<T*>& list, std::vector<std::uint8_t>& idle, T* item);
    // Its place in `list`, or the list's size when it is not there.
    template <class T>
    static std::size_t PlaceOf(const std::vector<T*>& list, const T* item);

    CollisionLayers layers_;
    PhysicsWorld world_;
    std::vector<Rigidbody*> bodies_;
    std::vector<PhysicsCollider*> colliders_;
    // Beside the lists, one to one: off and already held or switched off.
    std::vector<std::uint8_t> bodyIdle_;
    std::vector<std::uint8_t> colliderIdle_;
    DeliveryTrace trace_;
    double (*stepClock_)() = nullptr;
    double lastStepSeconds_ = 0;
};

}  // namespace engine
