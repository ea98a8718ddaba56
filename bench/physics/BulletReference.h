// The same battle in Bullet's collision world (dynamic AABB tree broad phase,
// Bullet's own box and sphere algorithms): the reference our trigger
// detection is measured against. Benchmark only; the engine never links it.
#pragma once

#include <memory>
#include <vector>

#include "BattleLoad.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
struct btOverlapFilterCallback;

namespace bench {

class BulletReference {
public:
    explicit BulletReference(const BattleLoad& load);
    ~BulletReference();
    BulletReference(const BulletReference&) = delete;
    BulletReference& operator=(const BulletReference&) = delete;

    // Moves every object to the frame's pose and runs Bullet's detection.
    void Step(int frame);
    // The pairs whose manifolds hold a touching point, sorted.
    void Pairs(PairList& out) const;

private:
    const BattleLoad& load_;
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btCollisionWorld> world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

}  // namespace bench
