// The physics of scene objects: rigid bodies and box and sphere colliders,
// stepped by the scene's physics system after every FixedUpdate, with
// trigger contacts delivered to the behaviours of both objects that handle
// them. A collider's `layer` names one of the content's collision layers
// (CollisionLayers); it is read when the collider's shape is made, on its
// first physics step.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/PhysicsIds.h"

namespace engine {

class PhysicsSystem;

class Rigidbody : public Behaviour {
public:
    Vec3 velocity{0, 0, 0};
    bool useGravity = true;
    bool isKinematic = false;

    static void DeclareFields(FieldTable<Rigidbody>& f) {
        f.Field("velocity", &Rigidbody::velocity).Field("useGravity", &Rigidbody::useGravity);
        f.Field("isKinematic", &Rigidbody::isKinematic);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class PhysicsSystem;
    BodyId body_;
    std::size_t systemIndex_ = 0;  // in the physics system's list
};

class PhysicsCollider : public Collider {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    Rigidbody* AttachedRigidbody() const;

    std::string layer;

protected:
    friend class PhysicsSystem;
    enum class Kind { Box, Sphere };
    explicit PhysicsCollider(Kind kind) : kind_(kind) {}
    Kind kind_;
    ShapeId shape_;
    BodyId body_;
    // The object of the rigid body the shape moves with, when it is not the
    // collider's own: contacts are told there too.
    SceneObject* bodyOwner_ = nullptr;
    bool shapeDirty_ = true;
    std::size_t systemIndex_ = 0;  // in the physics system's list
    // What the shape was last given, so that unchanged values are not
    // handed over again every step.
    Vec3 syncedCentre_{0, 0, 0};
    Vec3 syncedSize_{0, 0, 0};
    bool syncedTrigger_ = false;
    // The transform's world version when the shape was last placed. The
    // world moves a shape only with its body, and a body that moved has its
    // transform set after the step, so an unchanged version means the shape
    // is still exactly where it was put.
    std::uint64_t syncedVersion_ = 0;
};

class BoxCollider : public PhysicsCollider {
public:
    BoxCollider() : PhysicsCollider(Kind::Box) {}
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    static void DeclareFields(FieldTable<BoxCollider>& f) {
        f.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size).Field("isTrigger", &BoxCollider::isTrigger);
        f.Field("layer", &BoxCollider::layer);
    }
};

class SphereCollider : public PhysicsCollider {
public:
    SphereCollider() : PhysicsCollider(Kind::Sphere) {}
    Vec3 center{0, 0, 0};
    float radius = 0.5f;

    static void DeclareFields(FieldTable<SphereCollider>& f) {
        f.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius).Field("isTrigger", &SphereCollider::isTrigger);
        f.Field("layer", &SphereCollider::layer);
    }
};

void RegisterPhysicsComponents();

}  // namespace engine
