// Hierarchy maths: world poses through parents, reparenting, look and turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Builds small object trees in a scene, sets local or world poses, and checks what the transforms
// report back through their parents. Most checks go through a helper that compares each axis
// within a tolerance, while the forty-level chain is compared exactly. Other tests follow the
// world version counter through a run of changes, the order and paths of children after
// reparenting, and how switching off a parent affects its child. The rotation helpers are tested
// on their own, without a scene. No state passes from one test to the next.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, ChildFollowsParentPoseAndScale) {
    Scene scene("T");
    SceneObject* ship = scene.CreateObject("Ship");
    SceneObject* gun = scene.CreateObject("Gun", &ship->GetTransform());
    gun->GetTransform().SetLocalPosition({0, 1, 2});
    ship->GetTransform().SetPosition({10, 0, 0});
    ship->GetTransform().SetEulerAngles({0, 90, 0});
    ship->GetTransform().SetLocalScale({2, 2, 2});
    // Yaw 90 turns forward (+z) to +x.
    ExpectNear(ship->GetTransform().Forward(), {1, 0, 0});
    // The local point (0, 1, 2) is scaled to (0, 2, 4), turned by the yaw to (4, 2, 0), then moved
    // by the ship's 10 to (14, 2, 0).
    ExpectNear(gun->GetTransform().Position(), {14, 2, 0});
    ExpectNear(ship->GetTransform().InverseTransformPoint(gun->GetTransform().Position()), {0, 1, 2});
    // A world position has to be turned back into a local one: 10 along z from the ship becomes
    // (-5, 0, 0) once the yaw and the scale of 2 are undone.
    gun->GetTransform().SetPosition({10, 0, 10});
    ExpectNear(gun->GetTransform().Position(), {10, 0, 10});
}

// World poses are composed up the parents by loops: every depth, past the
// loops' own room too, gives the very bits of nesting parent into child.
TEST(TransformTest, WorldPoseAtEveryDepthIsExactlyTheNestedOne) {
    Scene scene("T");
    // Root first, so chain[i] is the parent of chain[i + 1].
    std::vector<Transform*> chain;
    Transform* parent = nullptr;
    for (int i = 0; i < 40; ++i) {
        Transform& t = scene.CreateObject("L" + std::to_string(i), parent)->GetTransform();
        t.SetLocalPosition({0.5f * static_cast<float>(i % 3), 1.0f, -0.25f * static_cast<float>(i)});
        // Turning about several axes by amounts that differ between levels makes the order of
        // multiplication matter; turns about one axis would give the same result in either order.
        t.SetLocalEulerAngles({7.0f * static_cast<float>(i), 13.0f, -3.0f * static_cast<float>(i % 5)});
        t.SetLocalScale({1.0f + 0.01f * static_cast<float>(i % 4), 1.0f, 0.98f});
        chain.push_back(&t);
        parent = &t;
    }
    Quat rotation{1, 0, 0, 0};
    for (std::size_t depth = 0; depth < chain.size(); ++depth) {
        // Carried on from the previous depth, so the product is grouped from the root down. Float
        // products depend on their grouping in the last bits, and the exact comparison below
        // relies on this one.
        rotation = depth == 0 ? chain[0]->LocalRotation() : rotation * chain[depth]->LocalRotation();
        Vec3 point{1, 2, 3};
        // The index is unsigned, so it is tested before it is lowered: it runs from depth down to
        // 0 and then stops. At depth 0 the body runs once.
        for (std::size_t i = depth + 1; i-- > 0;) {
            // One step from an object's space into its parent's: scale, then rotate, then offset.
            // Another order would give a different point.
            point = chain[i]->LocalPosition() + chain[i]->LocalRotation() * (chain[i]->LocalScale() * point);
        }
        const Quat world = chain[depth]->Rotation();
        // Compared for equality, since a tolerance would hide a different order of multiplication.
        EXPECT_EQ(world.w, rotation.w) << "depth " << depth;
        EXPECT_EQ(world.x, rotation.x) << "depth " << depth;
        EXPECT_EQ(world.y, rotation.y) << "depth " << depth;
        EXPECT_EQ(world.z, rotation.z) << "depth " << depth;
        EXPECT_EQ(chain[depth]->TransformPoint({1, 2, 3}), point) << "depth " << depth;
    }
}

// A follower that skips work while the world version stands still must see
// every change that can move the world pose: each way of moving the object,
// a parent or a grandparent, and each change of parent, raises it; reading
// the pose does not.
TEST(TransformTest, WorldVersionRisesWithEveryChangeThatCanMoveThePose) {
    Scene scene("T");
    Transform& root = scene.CreateObject("Root")->GetTransform();
    Transform& mid = scene.CreateObject("Mid", &root)->GetTransform();
    Transform& leaf = scene.CreateObject("Leaf", &mid)->GetTransform();
    Transform& other = scene.CreateObject("Other")->GetTransform();
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers; each gets all
        // four transforms and uses those it needs.
        void (*change)(Transform& root, Transform& mid, Transform& leaf, Transform& other);
    };
    // The cases run in this order on one tree and build on each other: "leaf given back" needs the
    // leaf to be away from mid, and "new parent moved" reaches the leaf only because mid was put
    // under other just before. Giving the leaf back keeps its world pose and must raise the
    // version all the same.
    const Case cases[] = {
        {"leaf local position", [](Transform&, Transform&, Transform& l, Transform&) { l.SetLocalPosition({1, 2, 3}); }},
        {"leaf local rotation", [](Transform&, Transform&, Transform& l, Transform&) { l.SetLocalRotation(math::FromEuler({0, 30, 0})); }},
        {"leaf local scale", [](Transform&, Transform&, Transform& l, Transform&) { l.SetLocalScale({2, 2, 2}); }},
        {"leaf local euler", [](Transform&, Transform&, Transform& l, Transform&) { l.SetLocalEulerAngles({0, 45, 0}); }},
        {"leaf world position", [](Transform&, Transform&, Transform& l, Transform&) { l.SetPosition({5, 0, 5}); }},
        {"leaf world rotation", [](Transform&, Transform&, Transform& l, Transform&) { l.SetRotation(math::FromEuler({0, 10, 0})); }},
        {"leaf turned", [](Transform&, Transform&, Transform& l, Transform&) { l.Rotate({0, 5, 0}); }},
        {"leaf moved along", [](Transform&, Transform&, Transform& l, Transform&) { l.Translate({0, 0, 1}); }},
        {"leaf looks", [](Transform&, Transform&, Transform& l, Transform&) { l.LookAt({50, 0, 20}); }},
        {"parent moved", [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalPosition({0, 0, 9}); }},
        {"grandparent turned", [](Transform& r, Transform&, Transform&, Transform&) { r.SetEulerAngles({0, 90, 0}); }},
        {"grandparent scaled", [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalScale({3, 3, 3}); }},
        {"leaf given another parent", [](Transform&, Transform&, Transform& l, Transform& o) { l.SetParent(&o, false); }},
        {"leaf given back", [](Transform&, Transform& m, Transform& l, Transform&) { l.SetParent(&m); }},
        {"parent made a root", [](Transform&, Transform& m, Transform&, Transform&) { m.SetParent(nullptr); }},
        {"parent put under another", [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }},
        {"new parent moved", [](Transform&, Transform&, Transform&, Transform& o) { o.SetPosition({-4, 0, 0}); }},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = leaf.WorldVersion();
        (void)leaf.Position();
        (void)leaf.Rotation();
        (void)leaf.LossyScale();
        EXPECT_EQ(leaf.WorldVersion(), before) << "reading the pose before: " << c.what;
        c.change(root, mid, leaf, other);
        // Only a rise is asked for, not a rise by one. It must also hold when the leaf goes from a
        // parent changed often to one changed rarely, so the version may not drop with the new
        // parent's history.
        EXPECT_GT(leaf.WorldVersion(), before) << c.what;
    }
}

TEST(TransformTest, ReparentKeepsWorldPoseAndChildOrder) {
    Scene scene("T");
    SceneObject* a = scene.CreateObject("A");
    SceneObject* b = scene.CreateObject("B");
    a->GetTransform().SetPosition({5, 0, 0});
    b->GetTransform().SetPosition({1, 2, 3});
    b->GetTransform().SetParent(&a->GetTransform());
    ExpectNear(b->GetTransform().Position(), {1, 2, 3});
    // Without a second argument SetParent keeps the world pose and works out the local one: (1, 2,
    // 3) minus A's (5, 0, 0).
    ExpectNear(b->GetTransform().LocalPosition(), {-4, 2, 3});
    SceneObject* c = scene.CreateObject("C", &a->GetTransform());
    EXPECT_EQ(a->GetTransform().GetChild(0), &b->GetTransform());
    EXPECT_EQ(a->GetTransform().GetChild(1), &c->GetTransform());
    // B has left the list of roots and C never joined it, so only A remains.
    EXPECT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(scene.Find("A/C"), c);
    EXPECT_EQ(a->GetTransform().Find("B")->Owner().Name(), "B");
}

TEST(TransformTest, LookRotationAndRotateTowards) {
    // The direction is not of unit length; the resulting forward is still compared with the
    // normalised one.
    Quat q = math::LookRotation({1, 0, 1});
    ExpectNear(q * math::Forward, glm::normalize(Vec3(1, 0, 1)));
    Quat from = math::FromEuler({0, 0, 0});
    Quat to = math::FromEuler({0, 90, 0});
    Quat step = math::RotateTowards(from, to, 30);
    EXPECT_NEAR(math::Angle(from, step), 30, 1e-3);
    // The step of 120 is larger than the 90 between the two, so the turn ends at the target and
    // does not overshoot.
    EXPECT_NEAR(math::Angle(math::RotateTowards(from, to, 120), to), 0, 1e-3);
    Vec3 e = math::ToEuler(math::FromEuler({30, 45, 10}));
    // Going to a quaternion and back loses a little precision, hence the wider tolerance.
    ExpectNear(e, {30, 45, 10}, 1e-3f);
}

TEST(TransformTest, InactiveParentMakesChildrenInactiveInHierarchy) {
    Scene scene("T");
    SceneObject* a = scene.CreateObject("A");
    SceneObject* b = scene.CreateObject("B", &a->GetTransform());
    a->SetActive(false);
    // The child's own flag is untouched; only the combined state follows the parent, which is why
    // switching A on again is enough to bring B back.
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_FALSE(b->ActiveInHierarchy());
    // Find passes over inactive objects unless its second argument is true.
    EXPECT_EQ(scene.Find("A/B"), nullptr);
    EXPECT_EQ(scene.Find("A/B", true), b);
    a->SetActive(true);
    EXPECT_TRUE(b->ActiveInHierarchy());
}

}  // namespace
