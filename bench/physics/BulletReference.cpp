// Bullet's collision world set up with the battle's shapes and filter rules.
#include "BulletReference.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace bench {
namespace {

// The same rules as ours: shapes of one ship never pair, and a pair needs a
// trigger. The load's index rides in the object's user index.
struct BattleFilter : btOverlapFilterCallback {
    explicit BattleFilter(const BattleLoad& l) : load(l) {}
    // Bullet calls this when two bounding boxes start to overlap, before it stores the pair, so a
    // rejected pair never reaches the box and sphere tests. addCollisionObject stores the object
    // as the proxy's client object, which is what makes the casts valid.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const LoadShape& a = load.Shapes()[static_cast<std::size_t>(o0->getUserIndex())];
        const LoadShape& b = load.Shapes()[static_cast<std::size_t>(o1->getUserIndex())];
        // A ship of -1 means no ship, so two such shapes must not count as shipmates: the >= 0
        // test lets them pair when either is a trigger. Two shapes of ship 3 are refused even if
        // both are triggers.
        return (a.trigger || b.trigger) && !(a.ship >= 0 && a.ship == b.ship);
    }
    const BattleLoad& load;
};

btTransform ToBullet(const engine::Pose& pose, const glm::vec3& centre) {
    // Scale, then rotate, then move. With position (10,0,0), scale 1, centre (0,0,2) and a quarter
    // turn about y, the offset becomes (2,0,0) and the box sits at (12,0,0).
    const glm::vec3 c = pose.position + glm::mat3_cast(pose.rotation) * (pose.scale * centre);
    const glm::quat& q = pose.rotation;
    // btQuaternion takes w last, whereas glm's own constructor takes it first, so the parts are
    // passed by name.
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(c.x, c.y, c.z));
}

}  // namespace

// The world keeps raw pointers to the dispatcher, broad phase and configuration, so they are
// declared before it and outlive it when members are destroyed in reverse.
BulletReference::BulletReference(const BattleLoad& load)
    : load_(load),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      filter_(std::make_unique<BattleFilter>(load)),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), configuration_.get())) {
    // Set before the first object is added, because the tree can already form pairs while objects
    // are being added.
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    const std::vector<LoadShape>& shapes = load.Shapes();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const LoadShape& s = shapes[i];
        if (s.kind == engine::ShapeKind::Box) {
            const glm::vec3& h = s.halfExtents;
            shapes_.push_back(std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z)));
        } else {
            shapes_.push_back(std::make_unique<btSphereShape>(s.halfExtents.x));
        }
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes_.back().get());
        // The index and the frame 0 pose must be in place before addCollisionObject: the filter
        // looks shapes up by this index, and the first bounding box is computed from the pose.
        object->setUserIndex(static_cast<int>(i));
        object->setWorldTransform(ToBullet(load.PoseAt(0, i), s.centre));
        if (s.trigger) {
            object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        world_->addCollisionObject(object.get());
        objects_.push_back(std::move(object));
    }
}

BulletReference::~BulletReference() {
    // Objects leave the world first, since objects_ is destroyed before world_ and the world would
    // otherwise still point at them.
    for (const std::unique_ptr<btCollisionObject>& o : objects_) {
        world_->removeCollisionObject(o.get());
    }
}

void BulletReference::Step(int frame) {
    const std::vector<LoadShape>& shapes = load_.Shapes();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        objects_[i]->setWorldTransform(ToBullet(load_.PoseAt(frame, i), shapes[i].centre));
    }
    // Setting a transform only stores it. This call refreshes the bounding boxes, updates the
    // overlapping pairs and then runs the exact algorithms.
    world_->performDiscreteCollisionDetection();
}

void BulletReference::Pairs(PairList& out) const {
    out.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        bool touching = false;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            // A manifold can exist with no points, or hold points that are still slightly apart. A
            // distance of 0.01 is a gap and does not count; 0 or -0.2 does.
            touching = touching || manifold->getContactPoint(p).getDistance() <= 0.0f;
        }
        if (touching) {
            const auto a = static_cast<std::uint32_t>(manifold->getBody0()->getUserIndex());
            const auto b = static_cast<std::uint32_t>(manifold->getBody1()->getUserIndex());
            // Bullet's body order need not follow the load's indices, so (7, 3) is stored as (3,
            // 7) to match the brute force list.
            out.emplace_back(std::min(a, b), std::max(a, b));
        }
    }
    std::sort(out.begin(), out.end());
}

}  // namespace bench
