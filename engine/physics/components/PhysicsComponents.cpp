// Collider and rigid body registration.
#include "engine/physics/components/PhysicsComponents.h"

#include "engine/core/Scene.h"
#include "engine/physics/components/PhysicsSystem.h"

namespace engine {

// Ties rigid bodies and colliders to the scene's physics system: Awake lists them, OnEnable clears
// the idle mark so that steps look at them again, and OnDestroy takes them out. Switching off
// needs no call, since the next step notices it.
void Rigidbody::Awake() { GetScene().System<PhysicsSystem>().Add(this); }

void Rigidbody::OnEnable() { GetScene().System<PhysicsSystem>().Wake(this); }

void Rigidbody::OnDestroy() { GetScene().System<PhysicsSystem>().Remove(this); }

void PhysicsCollider::Awake() { GetScene().System<PhysicsSystem>().Add(this); }

void PhysicsCollider::OnEnable() { GetScene().System<PhysicsSystem>().Wake(this); }

void PhysicsCollider::OnDestroy() { GetScene().System<PhysicsSystem>().Remove(this); }

// Null when neither the object nor a parent has one; the shape is then made with an empty body id.
Rigidbody* PhysicsCollider::AttachedRigidbody() const { return GetSceneObject().GetComponentInParent<Rigidbody>(); }

void RegisterPhysicsComponents() {
    ComponentRegistry& r = ComponentRegistry::Instance();
    r.Register<Rigidbody>("Rigidbody");
    r.Register<BoxCollider>("BoxCollider");
    r.Register<SphereCollider>("SphereCollider");
}

}  // namespace engine
