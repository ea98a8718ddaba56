// Bodies, shapes and the per-step contact search of the trigger physics.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Overlap.h"

namespace engine {
namespace {

// Runs a trigger-only physics world whose bodies and shapes live in slot vectors and are named by
// index-and-generation handles. Setters change slots between steps, and nothing is tested until
// Step runs. Step moves the bodies, carries their shapes along, copies the enabled shapes into
// arrays that share one index, and narrows the grid's candidate pairs to exact overlaps. It then
// compares the sorted pairs with those of the step before to tell new contacts from lasting ones.
// Dead handles and non-finite input are logged, then ignored or replaced by a default.
bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsFinite(const Pose& p) {
    return IsFinite(p.position) && IsFinite(p.scale) && std::isfinite(p.rotation.w) && std::isfinite(p.rotation.x) &&
           std::isfinite(p.rotation.y) && std::isfinite(p.rotation.z);
}

void LogRejected(const char* what, const char* why) {
    std::string line = "PhysicsWorld: ";
    line += what;
    line += ": ";
    line += why;
    Debug::Log(line);
}

// Negative sizes are taken as their magnitude; anything not a number as 0.
glm::vec3 SaneSize(const glm::vec3& size, const char* what) {
    // One bad component voids the whole size: (NaN, 2, 3) becomes (0, 0, 0), not (0, 2, 3).
    if (!IsFinite(size)) {
        LogRejected(what, "size is not a finite number, using 0");
        return glm::vec3(0.0f);
    }
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        LogRejected(what, "negative size, using its magnitude");
    }
    return glm::abs(size);
}

}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : settings_(settings), grid_(settings.cellSize, settings.largeShapeSpan) {
    if (!IsFinite(settings_.gravity)) {
        Debug::Log("PhysicsWorld: gravity is not a finite vector, using 9.81 down");
        settings_.gravity = PhysicsSettings{}.gravity;
    }
    // Room for a heavy battle from the start, so that its steps do not
    // grow the buffers one new peak at a time.
    constexpr std::size_t kShapes = 2048;
    active_.reserve(kShapes);
    bounds_.reserve(kShapes);
    layers_.reserve(kShapes);
    candidates_.reserve(kShapes);
    pairs_.reserve(kShapes);
    previousPairs_.reserve(kShapes);
    // Twice the pair count, because a pair that has just begun puts both a Begin and a Stay into
    // the list.
    events_.reserve(kShapes * 2);
}

// ---- bodies ----

BodyId PhysicsWorld::CreateBody(const glm::vec3& position) {
    std::uint32_t index;
    // The slot freed last is reused first. Its generation was raised when the old body was
    // destroyed, so handles to that body do not match the new one.
    if (!freeBodies_.empty()) {
        index = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(bodies_.size());
        bodies_.emplace_back();
    }
    // The reference is taken only after emplace_back, which may move every slot to new memory.
    BodySlot& b = bodies_[index];
    b.alive = true;
    b.position = IsFinite(position) ? position : glm::vec3(0.0f);
    if (!IsFinite(position)) {
        LogRejected("CreateBody", "position is not finite, using the origin");
    }
    b.velocity = glm::vec3(0.0f);
    b.moved = glm::vec3(0.0f);
    b.useGravity = false;
    return {index, b.generation};
}

void PhysicsWorld::DestroyBody(BodyId body) {
    BodySlot* b = FindBody(body, "DestroyBody");
    if (b == nullptr) {
        return;
    }
    // Its shapes stay where they are, carried by nothing from now on.
    for (ShapeSlot& s : shapes_) {
        // A shape stores its body as a bare index without a generation. A link left behind would
        // tie the shape to whichever body takes this slot next.
        if (s.alive && s.body == body.index) {
            s.body = kNoPhysicsIndex;
        }
    }
    b->alive = false;
    // Handles already given out stop matching at once: after {3, 0} is destroyed, slot 3 holds
    // generation 1 and IsAlive({3, 0}) is false.
    ++b->generation;
    freeBodies_.push_back(body.index);
}

bool PhysicsWorld::IsAlive(BodyId body) const {
    return body.index < bodies_.size() && bodies_[body.index].alive && bodies_[body.index].generation == body.generation;
}

void PhysicsWorld::SetPosition(BodyId body, const glm::vec3& position) {
    BodySlot* b = FindBody(body, "SetPosition");
    if (b == nullptr) {
        return;
    }
    if (!IsFinite(position)) {
        LogRejected("SetPosition", "position is not finite, ignored");
        return;
    }
    b->position = position;
}

glm::vec3 PhysicsWorld::Position(BodyId body) const {
    const BodySlot* b = FindBody(body, "Position");
    return b != nullptr ? b->position : glm::vec3(0.0f);
}

void PhysicsWorld::SetVelocity(BodyId body, const glm::vec3& velocity) {
    BodySlot* b = FindBody(body, "SetVelocity");
    if (b == nullptr) {
        return;
    }
    if (!IsFinite(velocity)) {
        LogRejected("SetVelocity", "velocity is not finite, ignored");
        return;
    }
    b->velocity = velocity;
}

glm::vec3 PhysicsWorld::Velocity(BodyId body) const {
    const BodySlot* b = FindBody(body, "Velocity");
    return b != nullptr ? b->velocity : glm::vec3(0.0f);
}

void PhysicsWorld::SetUseGravity(BodyId body, bool useGravity) {
    if (BodySlot* b = FindBody(body, "SetUseGravity")) {
        b->useGravity = useGravity;
    }
}

bool PhysicsWorld::UseGravity(BodyId body) const {
    const BodySlot* b = FindBody(body, "UseGravity");
    return b != nullptr && b->useGravity;
}

// ---- shapes ----

ShapeId PhysicsWorld::CreateBox(const glm::vec3& centre, const glm::vec3& halfExtents, void* userData, BodyId body) {
    return CreateShape(ShapeKind::Box, centre, SaneSize(halfExtents, "CreateBox"), userData, body);
}

ShapeId PhysicsWorld::CreateSphere(const glm::vec3& centre, float radius, void* userData, BodyId body) {
    // The radius travels as the x of a size, so it gets the same repair as a box: -2 becomes 2,
    // and NaN becomes 0.
    return CreateShape(ShapeKind::Sphere, centre, SaneSize(glm::vec3(radius, 0.0f, 0.0f), "CreateSphere"), userData,
                       body);
}

ShapeId PhysicsWorld::CreateShape(ShapeKind kind, const glm::vec3& centre, const glm::vec3& size, void* userData,
                                  BodyId body) {
    std::uint32_t bodyIndex = kNoPhysicsIndex;
    if (!body.IsNone()) {
        // A dead body does not stop the shape from being made; it is logged and the shape starts
        // unattached.
        if (FindBody(body, "CreateShape") != nullptr) {
            bodyIndex = body.index;
        }
    }
    std::uint32_t index;
    if (!freeShapes_.empty()) {
        index = freeShapes_.back();
        freeShapes_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(shapes_.size());
        shapes_.emplace_back();
    }
    ShapeSlot& s = shapes_[index];
    // The slot may have held another shape, so its settings are reset here, but generation and
    // epoch are left to run on. Were epoch set back, a new shape could match its predecessor's
    // entry in previousPairs_ and miss its Begin.
    s.pose = Pose{};
    s.kind = kind;
    s.centre = IsFinite(centre) ? centre : glm::vec3(0.0f);
    if (!IsFinite(centre)) {
        LogRejected("CreateShape", "centre is not finite, using 0");
    }
    s.halfExtents = size;
    s.userData = userData;
    s.body = bodyIndex;
    s.alive = true;
    s.enabled = true;
    s.trigger = false;
    s.layer = 0;
    return {index, s.generation};
}

void PhysicsWorld::DestroyShape(ShapeId shape) {
    ShapeSlot* s = FindShape(shape, "DestroyShape");
    if (s == nullptr) {
        return;
    }
    s->alive = false;
    ++s->generation;
    // The pair key holds slots, not generations. If slot 5 is destroyed and refilled between two
    // steps, the key is the same as before and only the changed epoch makes the new shape's
    // contact begin.
    ++s->epoch;
    freeShapes_.push_back(shape.index);
}

bool PhysicsWorld::IsAlive(ShapeId shape) const {
    return shape.index < shapes_.size() && shapes_[shape.index].alive &&
           shapes_[shape.index].generation == shape.generation;
}

void PhysicsWorld::SetBox(ShapeId shape, const glm::vec3& centre, const glm::vec3& halfExtents) {
    ShapeSlot* s = FindShape(shape, "SetBox");
    if (s == nullptr) {
        return;
    }
    if (s->kind != ShapeKind::Box) {
        LogRejected("SetBox", "the shape is a sphere, ignored");
        return;
    }
    // A bad centre leaves the whole shape as it was, whereas a bad size does not: SaneSize turns
    // it into 0 and the new centre is still taken.
    if (!IsFinite(centre)) {
        LogRejected("SetBox", "centre is not finite, ignored");
        return;
    }
    s->centre = centre;
    s->halfExtents = SaneSize(halfExtents, "SetBox");
}

void PhysicsWorld::SetSphere(ShapeId shape, const glm::vec3& centre, float radius) {
    ShapeSlot* s = FindShape(shape, "SetSphere");
    if (s == nullptr) {
        return;
    }
    if (s->kind != ShapeKind::Sphere) {
        LogRejected("SetSphere", "the shape is a box, ignored");
        return;
    }
    if (!IsFinite(centre)) {
        LogRejected("SetSphere", "centre is not finite, ignored");
        return;
    }
    s->centre = centre;
    s->halfExtents = SaneSize(glm::vec3(radius, 0.0f, 0.0f), "SetSphere");
}

void PhysicsWorld::SetPose(ShapeId shape, const Pose& pose) {
    ShapeSlot* s = FindShape(shape, "SetPose");
    if (s == nullptr) {
        return;
    }
    if (!IsFinite(pose)) {
        LogRejected("SetPose", "pose is not finite, ignored");
        return;
    }
    s->pose = pose;
    // PlaceBox turns this rotation into the box's axes, which the overlap tests take to be of unit
    // length. A quaternion of (2, 0, 0, 0) is therefore stored as (1, 0, 0, 0).
    s->pose.rotation = glm::normalize(pose.rotation);
    if (!std::isfinite(s->pose.rotation.w)) {
        s->pose.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
}

Pose PhysicsWorld::GetPose(ShapeId shape) const {
    const ShapeSlot* s = FindShape(shape, "GetPose");
    return s != nullptr ? s->pose : Pose{};
}

void PhysicsWorld::SetEnabled(ShapeId shape, bool enabled) {
    ShapeSlot* s = FindShape(shape, "SetEnabled");
    if (s == nullptr) {
        return;
    }
    // Only the change from on to off counts, so switching off twice raises epoch once. Off and on
    // again between two steps leaves the shape enabled but with a new epoch, and its overlaps
    // begin anew.
    if (s->enabled && !enabled) {
        ++s->epoch;
    }
    s->enabled = enabled;
}

bool PhysicsWorld::IsEnabled(ShapeId shape) const {
    // Quiet on purpose: dispatchers ask it about shapes that an earlier
    // handler of the same step may have destroyed.
    return IsAlive(shape) && shapes_[shape.index].enabled;
}

void PhysicsWorld::SetTrigger(ShapeId shape, bool trigger) {
    if (ShapeSlot* s = FindShape(shape, "SetTrigger")) {
        s->trigger = trigger;
    }
}

bool PhysicsWorld::IsTrigger(ShapeId shape) const {
    const ShapeSlot* s = FindShape(shape, "IsTrigger");
    return s != nullptr && s->trigger;
}

void PhysicsWorld::SetLayer(ShapeId shape, int layer) {
    ShapeSlot* s = FindShape(shape, "SetLayer");
    if (s == nullptr) {
        return;
    }
    if (!CollisionMatrix::IsLayer(layer)) {
        LogRejected("SetLayer", "a layer is a number from 0 to 31; the shape keeps its layer");
        return;
    }
    s->layer = static_cast<std::uint8_t>(layer);
}

int PhysicsWorld::Layer(ShapeId shape) const {
    const ShapeSlot* s = FindShape(shape, "Layer");
    return s != nullptr ? s->layer : 0;
}

void* PhysicsWorld::UserData(ShapeId shape) const {
    const ShapeSlot* s = FindShape(shape, "UserData");
    return s != nullptr ? s->userData : nullptr;
}

PhysicsWorld::ShapeSlot* PhysicsWorld::FindShape(ShapeId shape, const char* what) {
    // The const overload does the lookup and the logging for both; the cast only gives back the
    // write access this non-const method already had.
    return const_cast<ShapeSlot*>(static_cast<const PhysicsWorld*>(this)->FindShape(shape, what));
}

const PhysicsWorld::ShapeSlot* PhysicsWorld::FindShape(ShapeId shape, const char* what) const {
    if (!IsAlive(shape)) {
        LogRejected(what, "no such shape (never made, or destroyed)");
        return nullptr;
    }
    // This points into shapes_, so it must not be kept across a CreateShape, which can grow the
    // vector and move the slots.
    return &shapes_[shape.index];
}

PhysicsWorld::BodySlot* PhysicsWorld::FindBody(BodyId body, const char* what) {
    return const_cast<BodySlot*>(static_cast<const PhysicsWorld*>(this)->FindBody(body, what));
}

const PhysicsWorld::BodySlot* PhysicsWorld::FindBody(BodyId body, const char* what) const {
    if (!IsAlive(body)) {
        LogRejected(what, "no such body (never made, or destroyed)");
        return nullptr;
    }
    return &bodies_[body.index];
}

// ---- the step ----

void PhysicsWorld::Step(float dt) {
    // The negated comparison catches NaN as well as negative steps, and isfinite catches infinity.
    // Contacts are still searched with dt at 0, so Contacts() is renewed even then.
    if (!(dt >= 0.0f) || !std::isfinite(dt)) {
        Debug::Log("PhysicsWorld: Step needs a time step of 0 or more seconds; nothing moves this step");
        dt = 0.0f;
    }
    // Each stage feeds the next: Integrate sets the moved of each body, gathering applies it to
    // the poses and fills the arrays, FindPairs turns those into pairs_, and ReportContacts turns
    // pairs_ into events_.
    Integrate(dt);
    GatherActiveShapes();
    FindPairs();
    ReportContacts();
}

void PhysicsWorld::Integrate(float dt) {
    for (BodySlot& b : bodies_) {
        if (!b.alive) {
            continue;
        }
        const glm::vec3 accel = b.useGravity ? settings_.gravity : glm::vec3(0.0f);
        // This needs the velocity from the start of the step, so velocity is updated last. From
        // rest with gravity -9.81 and dt 0.1, the first step moves y by -0.04905 and the second by
        // -0.0981 - 0.04905 = -0.14715. The sum, -0.1962, equals -9.81 * 0.2² / 2.
        b.moved = b.velocity * dt + 0.5f * accel * (dt * dt);
        b.position += b.moved;
        b.velocity += accel * dt;
    }
}

void PhysicsWorld::GatherActiveShapes() {
    // active_, bounds_ and layers_ must gain one entry each per enabled shape, since FindPairs
    // uses the grid's indices to look into active_.
    active_.clear();
    bounds_.clear();
    layers_.clear();
    for (std::uint32_t i = 0; i < shapes_.size(); ++i) {
        ShapeSlot& s = shapes_[i];
        if (!s.alive) {
            continue;
        }
        if (s.body != kNoPhysicsIndex) {
            // Done before the enabled check, so a shape that is off still travels with its body
            // and is in the right place when switched on. Only the position follows; rotation and
            // scale stay as SetPose left them.
            s.pose.position += bodies_[s.body].moved;
        }
        if (!s.enabled) {
            continue;
        }
        ActiveShape a;
        a.slot = i;
        a.body = s.body;
        a.kind = s.kind;
        a.trigger = s.trigger;
        layers_.push_back(s.layer);
        if (s.kind == ShapeKind::Box) {
            a.box = PlaceBox(s.pose, s.centre, s.halfExtents);
            bounds_.push_back(BoundsOf(a.box));
        } else {
            const Sphere sphere = PlaceSphere(s.pose, s.centre, s.halfExtents.x);
            a.box.center = sphere.center;
            a.box.halfExtents = glm::vec3(sphere.radius, 0.0f, 0.0f);
            bounds_.push_back(BoundsOf(sphere));
        }
        active_.push_back(a);
    }
}

bool PhysicsWorld::ActiveShapesOverlap(const ActiveShape& a, const ActiveShape& b) const {
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) {
        return BoxBoxOverlap(a.box, b.box);
    }
    if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere) {
        return SphereSphereOverlap({a.box.center, a.box.halfExtents.x}, {b.box.center, b.box.halfExtents.x});
    }
    // Two of a kind have returned above, so exactly one of the pair is a sphere here, and these
    // lines put it first whichever way round the pair came.
    const ActiveShape& sphere = a.kind == ShapeKind::Sphere ? a : b;
    const ActiveShape& box = a.kind == ShapeKind::Sphere ? b : a;
    return SphereBoxOverlap({sphere.box.center, sphere.box.halfExtents.x}, box.box);
}

void PhysicsWorld::FindPairs() {
    grid_.FindPairs(bounds_, layers_, matrix_, candidates_);
    pairs_.clear();
    for (const IndexPair& c : candidates_) {
        const ActiveShape& a = active_[c.first];
        const ActiveShape& b = active_[c.second];
        // The cheap rejections come before the exact overlap test, which costs the most.
        if (!a.trigger && !b.trigger) {
            continue;
        }
        // Unattached shapes all share kNoPhysicsIndex. Without the first check, two of them would
        // pass for parts of one body and never report.
        if (a.body != kNoPhysicsIndex && a.body == b.body) {
            continue;
        }
        if (!ActiveShapesOverlap(a, b)) {
            continue;
        }
        // Active shapes are gathered in slot order, so a.slot < b.slot.
        const std::uint64_t key = (static_cast<std::uint64_t>(a.slot) << 32) | b.slot;
        // For slots 2 and 7 the key is 2 * 2^32 + 7, from which A() gives 2 and B() gives 7. The
        // epochs are copied now, so a later switch-off shows as a difference in the next step.
        pairs_.push_back({key, shapes_[a.slot].epoch, shapes_[b.slot].epoch});
    }
    // ReportContacts walks this list beside the previous one in a single pass, which works only if
    // both are sorted by key.
    std::sort(pairs_.begin(), pairs_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::ReportContacts() {
    events_.clear();
    std::size_t prev = 0;
    for (const Pair& p : pairs_) {
        // prev only moves forward. With previous keys 10 and 30 and current keys 20 and 30, it
        // skips 10, finds 20 to be new and 30 to be lasting. Key 10 is dropped without an event.
        while (prev < previousPairs_.size() && previousPairs_[prev].key < p.key) {
            ++prev;
        }
        const bool lasting = prev < previousPairs_.size() && previousPairs_[prev].key == p.key &&
                             previousPairs_[prev].epochA == p.epochA && previousPairs_[prev].epochB == p.epochB;
        const std::uint32_t a = p.A();
        const std::uint32_t b = p.B();
        // Handles and user data are copied into the event, so it can still be read after a handler
        // destroys one of the shapes.
        const ContactEvent e{ContactPhase::Begin, IdOf(a), IdOf(b), shapes_[a].userData, shapes_[b].userData};
        if (!lasting) {
            events_.push_back(e);
        }
        events_.push_back(e);
        // The entry just added is relabelled as Stay; any Begin pushed before it keeps its phase.
        events_.back().phase = ContactPhase::Stay;
    }
    // This step's pairs become the next step's comparison. The older list lands in pairs_, where
    // FindPairs clears it and reuses its memory.
    previousPairs_.swap(pairs_);
}

}  // namespace engine
