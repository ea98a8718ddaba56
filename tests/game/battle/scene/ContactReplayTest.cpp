// The battle's collision layers change nothing the battle does: an autopilot
// battle played with the content's layers hands the game's trigger handlers
// exactly the contacts they act on that the same battle hands them with
// every collider meeting every other, in the same order, and no others.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/components/PhysicsSystem.h"
#include "game/battle/AttackRange.h"
#include "game/battle/Autopilot.h"
#include "game/battle/RewardClass.h"
#include "game/battle/Shell.h"
#include "game/battle/scene/BattleFixture.h"

namespace battletest {
namespace {

struct Delivery {
    long long frame;
    std::string handler;  // the handling object's path and id
    std::string other;
    bool begin;
    bool operator==(const Delivery&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Delivery& d) {
    return out << "frame " << d.frame << " " << d.handler << (d.begin ? " enters " : " stays in ") << d.other;
}

// Whether the handler does anything with a contact of `other`: a range box
// with a hull of the other side, a shell with a ship of its target side or
// the sea, a pick-up with the player's ship. Handlers of any other kind
// count as acting on everything, so a new one cannot slip by.
bool ActsOn(const engine::Behaviour& handler, const engine::Collider& other) {
    const engine::SceneObject& struck = other.GetSceneObject();
    if (dynamic_cast<const AttackRange*>(&handler)) {
        const engine::SceneObject* node = handler.GetSceneObject().Parent();
        const engine::SceneObject* ship = node ? node->Parent() : nullptr;
        if (!ship) return false;
        return struck.CompareTag(ship->CompareTag("Player") ? "Enemy" : "Player");
    }
    if (const auto* shell = dynamic_cast<const Shell*>(&handler)) {
        return struck.CompareTag(shell->targetName) || struck.CompareTag("Sea");
    }
    if (dynamic_cast<const RewardClass*>(&handler)) return struck.CompareTag("Player");
    return true;
}

class ContactReplay : public BattleFixture {
protected:
    struct Run {
        std::vector<Delivery> acted;   // deliveries the handler acts on
        std::size_t ignored = 0;       // deliveries it does nothing with
        int rangeHits = 0, shellHits = 0, splashes = 0, pickUps = 0;
    };

    // `allMeet`: every collider meets every other, as without layers.
    Run Play(std::uint64_t seed, bool allMeet, float seconds) {
        StartBattle(seed);
        engine::Engine::Frame(kFrame);
        engine::Scene& scene = *engine::SceneManager::ActiveScene();
        Autopilot::AttachTo(scene, seed);
        auto& physics = scene.System<engine::PhysicsSystem>();
        if (allMeet) physics.World().SetCollisionMatrix(engine::CollisionMatrix{});
        Run run;
        // Pooled clones share names; each object is also numbered by its
        // first contact, which names it the same in both runs.
        std::unordered_map<const engine::SceneObject*, int> numbers;
        auto name = [&numbers](const engine::SceneObject& o) {
            auto [it, added] = numbers.try_emplace(&o, static_cast<int>(numbers.size()));
            return o.Path() + "#" + std::to_string(it->second);
        };
        physics.SetDeliveryTrace([&run, &name](const engine::Behaviour& handler, const engine::Collider&,
                                        const engine::Collider& other, bool begin) {
            if (!ActsOn(handler, other)) {
                ++run.ignored;
                return;
            }
            run.acted.push_back({engine::Time::frameCount(), name(handler.GetSceneObject()),
                                 name(other.GetSceneObject()), begin});
            if (dynamic_cast<const AttackRange*>(&handler)) ++run.rangeHits;
            if (dynamic_cast<const Shell*>(&handler)) ++(other.GetSceneObject().CompareTag("Sea") ? run.splashes : run.shellHits);
            if (dynamic_cast<const RewardClass*>(&handler)) ++run.pickUps;
        });
        Seconds(seconds);
        physics.SetDeliveryTrace({});
        return run;
    }
};

TEST_F(ContactReplay, LayersDeliverTheSameContactsTheGameActsOnAndNoOthers) {
    for (std::uint64_t seed : {3u, 7u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Run everything = Play(seed, true, 90.0f);
        const Run layered = Play(seed, false, 90.0f);
        // The battle was a real one: ships in range, hits, splashes.
        EXPECT_GT(everything.rangeHits, 100);
        EXPECT_GT(everything.shellHits, 5);
        EXPECT_GT(everything.splashes, 5);
        // Without layers most deliveries are ones the game ignores.
        EXPECT_GT(everything.ignored, everything.acted.size());
        EXPECT_EQ(layered.ignored, 0u);
        ASSERT_EQ(layered.acted.size(), everything.acted.size());
        for (std::size_t i = 0; i < layered.acted.size(); ++i) {
            ASSERT_EQ(layered.acted[i], everything.acted[i]) << "delivery " << i;
        }
        EXPECT_EQ(layered.pickUps, everything.pickUps);
    }
}

}  // namespace
}  // namespace battletest
