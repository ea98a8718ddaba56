// Keeping the physics world and the scene in step.
#include "engine/physics/components/PhysicsSystem.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/components/PhysicsComponents.h"

namespace engine {
namespace {

// A transform's world pose in one walk up its parents: the same operations
// in the same order as Position, Rotation and LossyScale, so the same bits.
Pose WorldPose(const Transform& t) {
    constexpr int kDeepest = 16;
    std::array<const Transform*, kDeepest> chain{};
    int depth = 0;
    Vec3 position = t.LocalPosition();
    for (const Transform* a = t.Parent(); a; a = a->Parent()) {
        position = a->LocalPosition() + a->LocalRotation() * (a->LocalScale() * position);
        if (depth == kDeepest) return Pose{position, t.Rotation(), t.LossyScale()};
        chain[static_cast<std::size_t>(depth++)] = a;
    }
    if (depth == 0) return Pose{position, t.LocalRotation(), t.LocalScale()};
    Quat rotation = chain[static_cast<std::size_t>(depth - 1)]->LocalRotation();
    Vec3 scale = chain[static_cast<std::size_t>(depth - 1)]->LocalScale();
    for (int i = depth - 2; i >= 0; --i) {
        rotation = rotation * chain[static_cast<std::size_t>(i)]->LocalRotation();
        scale = scale * chain[static_cast<std::size_t>(i)]->LocalScale();
    }
    return Pose{position, rotation * t.LocalRotation(), scale * t.LocalScale()};
}

}  // namespace

PhysicsSystem::PhysicsSystem(Scene&) : layers_(CollisionLayers::Load()) {
    world_.SetCollisionMatrix(layers_.Matrix());
    bodies_.reserve(256);
    colliders_.reserve(1024);
    bodyIdle_.reserve(256);
    colliderIdle_.reserve(1024);
}

template <class T>
void PhysicsSystem::Append(std::vector<T*>& list, std::vector<std::uint8_t>& idle, T* item) {
    item->systemIndex_ = list.size();
    list.push_back(item);
    idle.push_back(0);
}

template <class T>
void PhysicsSystem::Erase(std::vector<T*>& list, std::vector<std::uint8_t>& idle, T* item) {
    const std::size_t at = PlaceOf(list, item);
    if (at == list.size()) return;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    idle.erase(idle.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < list.size(); ++i) list[i]->systemIndex_ = i;
}

template <class T>
std::size_t PhysicsSystem::PlaceOf(const std::vector<T*>& list, const T* item) {
    const std::size_t at = item->systemIndex_;
    return at < list.size() && list[at] == item ? at : list.size();
}

void PhysicsSystem::Add(Rigidbody* body) { Append(bodies_, bodyIdle_, body); }

void PhysicsSystem::Remove(Rigidbody* body) {
    Erase(bodies_, bodyIdle_, body);
    BodyId gone = body->body_;
    if (gone.IsNone()) return;
    world_.DestroyBody(gone);
    body->body_ = {};
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (colliders_[i]->body_ != gone) continue;
        // Its shape is made again, on or off.
        colliders_[i]->shapeDirty_ = true;
        colliderIdle_[i] = 0;
    }
}

void PhysicsSystem::Add(PhysicsCollider* collider) { Append(colliders_, colliderIdle_, collider); }

void PhysicsSystem::Remove(PhysicsCollider* collider) {
    Erase(colliders_, colliderIdle_, collider);
    if (!collider->shape_.IsNone()) world_.DestroyShape(collider->shape_);
    collider->shape_ = {};
}

void PhysicsSystem::Wake(Rigidbody* body) {
    const std::size_t at = PlaceOf(bodies_, body);
    if (at < bodies_.size()) bodyIdle_[at] = 0;
}

void PhysicsSystem::Wake(PhysicsCollider* collider) {
    const std::size_t at = PlaceOf(colliders_, collider);
    if (at < colliders_.size()) colliderIdle_[at] = 0;
}

bool PhysicsSystem::IsSkipped(const Rigidbody* body) const {
    const std::size_t at = PlaceOf(bodies_, body);
    return at < bodies_.size() && bodyIdle_[at] != 0;
}

bool PhysicsSystem::IsSkipped(const PhysicsCollider* collider) const {
    const std::size_t at = PlaceOf(colliders_, collider);
    return at < colliders_.size() && colliderIdle_[at] != 0;
}

bool PhysicsSystem::IsLive(const PhysicsCollider* c) { return c && c->IsActiveAndEnabled(); }

void PhysicsSystem::SyncShape(PhysicsCollider& c) {
    const bool live = IsLive(&c);
    // A collider that is off has no contacts: its pose and size wait until
    // it is on again (pooled clones spend most of their time so).
    if (!live && !c.shape_.IsNone() && !c.shapeDirty_) {
        world_.SetEnabled(c.shape_, false);
        return;
    }
    // The kind is fixed at construction: no casts on the per-step path.
    const bool box = c.kind_ == PhysicsCollider::Kind::Box;
    const Vec3 centre = box ? static_cast<BoxCollider&>(c).center : static_cast<SphereCollider&>(c).center;
    // A sphere keeps its radius in x.
    const Vec3 size = box ? static_cast<BoxCollider&>(c).size : Vec3(static_cast<SphereCollider&>(c).radius, 0, 0);
    const bool made = c.shape_.IsNone() || c.shapeDirty_;
    if (made) {
        // Shapes are made on the first step, once every component of the
        // scene exists, so that a collider finds the body of its object or
        // parents; it keeps that body until the body goes.
        Rigidbody* rb = c.AttachedRigidbody();
        BodyId body = rb ? rb->body_ : BodyId{};
        if (!c.shape_.IsNone()) world_.DestroyShape(c.shape_);
        c.shape_ = box ? world_.CreateBox(centre, size * 0.5f, &c, body) : world_.CreateSphere(centre, size.x, &c, body);
        world_.SetLayer(c.shape_, LayerOf(c));
        world_.SetTrigger(c.shape_, c.isTrigger);
        c.body_ = body;
        c.bodyOwner_ = rb && &rb->GetSceneObject() != &c.GetSceneObject() ? &rb->GetSceneObject() : nullptr;
        c.shapeDirty_ = false;
    } else if (centre != c.syncedCentre_ || size != c.syncedSize_) {
        if (box) {
            world_.SetBox(c.shape_, centre, size * 0.5f);
        } else {
            world_.SetSphere(c.shape_, centre, size.x);
        }
    }
    if (c.isTrigger != c.syncedTrigger_) world_.SetTrigger(c.shape_, c.isTrigger);
    c.syncedCentre_ = centre;
    c.syncedSize_ = size;
    c.syncedTrigger_ = c.isTrigger;
    const std::uint64_t version = c.GetTransform().WorldVersion();
    if (made || version != c.syncedVersion_) {
        world_.SetPose(c.shape_, WorldPose(c.GetTransform()));
        c.syncedVersion_ = version;
    }
    world_.SetEnabled(c.shape_, live);
}

int PhysicsSystem::LayerOf(const PhysicsCollider& c) const {
    const int layer = layers_.Find(c.layer);
    if (layer >= 0) return layer;
    // Default meets every layer: the collider keeps every contact it had
    // before layers, at the cost of the pairs a layer would have spared.
    Debug::Log("collider " + c.GetSceneObject().Path() + ": no collision layer \"" + c.layer + "\" in " +
               CollisionLayers::kResourcePath + "; it stays on Default and meets every layer");
    return 0;
}

void PhysicsSystem::OnFixedStep(float dt) {
    const double started = stepClock_ ? stepClock_() : 0.0;
    Step(dt);
    lastStepSeconds_ = stepClock_ ? stepClock_() - started : 0.0;
}

void PhysicsSystem::Step(float dt) {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (bodyIdle_[i]) continue;
        Rigidbody* rb = bodies_[i];
        const Transform& t = rb->GetTransform();
        const bool active = rb->IsActiveAndEnabled();
        if (!active && !rb->body_.IsNone()) {
            // Held still; it is placed again when it is on once more.
            world_.SetVelocity(rb->body_, Vec3(0));
            world_.SetUseGravity(rb->body_, false);
            bodyIdle_[i] = 1;
            continue;
        }
        const Vec3 position = t.Position();
        if (rb->body_.IsNone()) rb->body_ = world_.CreateBody(position);
        world_.SetPosition(rb->body_, position);
        bool moving = active && !rb->isKinematic;
        world_.SetVelocity(rb->body_, moving ? rb->velocity : Vec3(0));
        world_.SetUseGravity(rb->body_, moving && rb->useGravity);
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (colliderIdle_[i]) continue;
        PhysicsCollider& c = *colliders_[i];
        SyncShape(c);
        // Off with its shape made and switched off: nothing changes for it
        // until it is on again.
        if (!c.shapeDirty_ && !c.shape_.IsNone() && !IsLive(&c)) colliderIdle_[i] = 1;
    }

    world_.Step(dt);

    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* rb = bodies_[i];
        if (bodyIdle_[i] || !rb->IsActiveAndEnabled() || rb->isKinematic) continue;
        // A body at rest (a ship the navigation sails, a spent shell) kept
        // the position it was given: its object stays exactly where it is.
        const bool atRest = !world_.UseGravity(rb->body_) && world_.Velocity(rb->body_) == Vec3(0);
        if (!atRest) rb->GetTransform().SetPosition(world_.Position(rb->body_));
        rb->velocity = world_.Velocity(rb->body_);
    }
    // Handlers may switch colliders and objects off or give them back to
    // their pools: each report is checked again just before it is delivered.
    for (const ContactEvent& e : world_.Contacts()) {
        auto* a = static_cast<PhysicsCollider*>(e.userDataA);
        auto* b = static_cast<PhysicsCollider*>(e.userDataB);
        bool begin = e.phase == ContactPhase::Begin;
        if (!world_.IsAlive(e.a) || !world_.IsAlive(e.b) || !IsLive(a) || !IsLive(b)) continue;
        Deliver(a, b, begin);
        if (!IsLive(a) || !IsLive(b)) continue;
        Deliver(b, a, begin);
    }
}

void PhysicsSystem::Deliver(PhysicsCollider* self, PhysicsCollider* other, bool begin) {
    // To the behaviours that handle it on the collider's own object, then on
    // its rigid body's object when that is a parent.
    SceneObject* targets[2] = {&self->GetSceneObject(), self->bodyOwner_};
    const std::uint32_t handles = begin ? hook::TriggerEnter : hook::TriggerStay;
    for (SceneObject* target : targets) {
        if (!target) continue;
        const auto& list = target->Behaviours();
        for (std::size_t i = 0; i < list.size(); ++i) {
            Behaviour* b = list[i].get();
            if ((b->HookMask() & handles) == 0 || !b->IsActiveAndEnabled()) continue;
            if (trace_) trace_(*b, *self, *other, begin);
            if (begin) {
                b->OnTriggerEnter(other);
            } else {
                b->OnTriggerStay(other);
            }
            if (!IsLive(self) || !IsLive(other)) return;
        }
    }
}

}  // namespace engine
