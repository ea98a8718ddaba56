// The trigger physics of a scene: bodies that fly under gravity and the box
// and sphere shapes that report trigger contacts.
//
// Each fixed step the owner (the collider and rigid-body components) sets the
// pose of every shape and the position and velocity of every body from its
// scene object, calls Step, copies the body positions back to the objects,
// then walks Contacts() and dispatches them. Contacts are collected in full
// before anyone sees them, so a handler may switch shapes off or destroy
// them; a dispatcher should skip reports whose shapes IsEnabled no longer
// says are on.
//
// Rules of contact:
// - A pair reports only if at least one of its shapes is a trigger: the game
//   needs no solid responses, only trigger reports.
// - Shapes of the same body (a ship's hull and its range boxes) never report
//   against each other.
// - A pair reports only if the layers of its shapes meet (CollisionMatrix);
//   shapes start on layer 0, and every layer meets every layer until told
//   otherwise.
// - A shape that is off, or destroyed, has no contacts; its ongoing pairs end
//   without a report, and switching it on inside an overlap begins anew.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/Shapes.h"

namespace engine {

struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // Measured on the recorded battle (bench/physics: 12 m hulls, 30 m range
    // boxes, shells, pick-ups): 16 to 48 m cells are within a few percent,
    // 8 m cells are 1.6 to 2.6 times slower (range boxes span many cells),
    // 64 m cells about 1.15 times slower (crowded cells).
    float cellSize = 24.0f;
    // Shapes covering more grid cells than this along x or z are tested
    // against the others by bounds alone instead of filling the grid.
    int largeShapeSpan = 4;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});

    // Bodies carry the shapes attached to them: Step moves a body by its
    // velocity, and its shapes with it. SetPosition moves the body alone;
    // its owner places the shapes by their poses.
    BodyId CreateBody(const glm::vec3& position);
    void DestroyBody(BodyId body);
    bool IsAlive(BodyId body) const;
    void SetPosition(BodyId body, const glm::vec3& position);
    glm::vec3 Position(BodyId body) const;
    void SetVelocity(BodyId body, const glm::vec3& velocity);
    glm::vec3 Velocity(BodyId body) const;
    void SetUseGravity(BodyId body, bool useGravity);
    bool UseGravity(BodyId body) const;

    // A box given by its centre and half-extents, or a sphere by its centre
    // and radius, in the space of its owner's pose. `body` may be none (a
    // shape that only its owner moves). Shapes start on, not triggers, at
    // the identity pose.
    ShapeId CreateBox(const glm::vec3& centre, const glm::vec3& halfExtents, void* userData, BodyId body = {});
    ShapeId CreateSphere(const glm::vec3& centre, float radius, void* userData, BodyId body = {});
    void DestroyShape(ShapeId shape);
    bool IsAlive(ShapeId shape) const;

    void SetBox(ShapeId shape, const glm::vec3& centre, const glm::vec3& halfExtents);
    void SetSphere(ShapeId shape, const glm::vec3& centre, float radius);
    void SetPose(ShapeId shape, const Pose& pose);
    Pose GetPose(ShapeId shape) const;
    void SetEnabled(ShapeId shape, bool enabled);
    // False, without a log line, for a destroyed shape.
    bool IsEnabled(ShapeId shape) const;
    void SetTrigger(ShapeId shape, bool trigger);
    bool IsTrigger(ShapeId shape) const;
    void* UserData(ShapeId shape) const;
    // A layer outside 0..31 is refused with a log line; the shape keeps its
    // layer.
    void SetLayer(ShapeId shape, int layer);
    int Layer(ShapeId shape) const;

    // Which layers meet, from the next step on.
    void SetCollisionMatrix(const CollisionMatrix& matrix) { matrix_ = matrix; }
    const CollisionMatrix& GetCollisionMatrix() const { return matrix_; }

    // Advances the world by `dt` seconds and gathers that step's contacts.
    // Bodies move by the exact constant-gravity update (x += v dt + g dt²/2,
    // then v += g dt), so a shell's arc lies on the ballistic parabola at
    // every step whatever the step length.
    void Step(float dt);

    // The contacts of the last step, in a stable order: by the pair's lower
    // shape slot, then its higher one; a pair's Begin comes right before its
    // Stay. Valid until the next Step.
    std::span<const ContactEvent> Contacts() const { return events_; }

    void SetCellSize(float cellSize) { grid_.SetCellSize(cellSize); }

private:
    struct BodySlot {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec3 moved{0.0f};
        std::uint32_t generation = 0;
        bool alive = false;
        bool useGravity = false;
    };
    struct ShapeSlot {
        Pose pose;
        glm::vec3 centre{0.0f};
        glm::vec3 halfExtents{0.0f};  // x holds a sphere's radius
        void* userData = nullptr;
        std::uint32_t body = kNoPhysicsIndex;
        std::uint32_t generation = 0;
        // Changes whenever the shape stops having contacts (off, destroyed),
        // so a pair that spans the change begins again.
        std::uint32_t epoch = 0;
        ShapeKind kind = ShapeKind::Box;
        std::uint8_t layer = 0;
        bool alive = false;
        bool enabled = true;
        bool trigger = false;
    };
    struct ActiveShape {
        OrientedBox box;  // a sphere uses center and halfExtents.x as radius
        std::uint32_t slot;
        std::uint32_t body;
        ShapeKind kind;
        bool trigger;
    };
    // The lower slot in the high half of the key, so sorting by key sorts
    // by lower slot, then higher.
    struct Pair {
        std::uint64_t key;
        std::uint32_t epochA, epochB;
        std::uint32_t A() const { return static_cast<std::uint32_t>(key >> 32); }
        std::uint32_t B() const { return static_cast<std::uint32_t>(key); }
    };

    ShapeSlot* FindShape(ShapeId shape, const char* what);
    const ShapeSlot* FindShape(ShapeId shape, const char* what) const;
    BodySlot* FindBody(BodyId body, const char* what);
    const BodySlot* FindBody(BodyId body, const char* what) const;
    ShapeId CreateShape(ShapeKind kind, const glm::vec3& centre, const glm::vec3& size, void* userData, BodyId body);
    void Integrate(float dt);
    void GatherActiveShapes();
    bool ActiveShapesOverlap(const ActiveShape& a, const ActiveShape& b) const;
    void FindPairs();
    void ReportContacts();
    ShapeId IdOf(std::uint32_t slot) const { return {slot, shapes_[slot].generation}; }

    PhysicsSettings settings_;
    CollisionMatrix matrix_;
    BroadPhaseGrid grid_;
    std::vector<BodySlot> bodies_;
    std::vector<std::uint32_t> freeBodies_;
    std::vector<ShapeSlot> shapes_;
    std::vector<std::uint32_t> freeShapes_;
    std::vector<ActiveShape> active_;
    std::vector<Aabb> bounds_;
    std::vector<std::uint8_t> layers_;  // of the active shapes, beside bounds_
    std::vector<IndexPair> candidates_;
    std::vector<Pair> pairs_;
    std::vector<Pair> previousPairs_;
    std::vector<ContactEvent> events_;
};

}  // namespace engine
