// Pick-ups: collected once by the player's ship, gone by themselves after
// 5 seconds, ignored by enemies, and as good as new when reused.
#include "SkirmishFixture.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "game/battle/RewardClass.h"

namespace {

using engine::Vec3;

// Drops pick-ups through GameControl and follows them on the game clock until they are switched
// off. Drop finds the pooled clone, then Waiting and Vanishing read its state from its model,
// particles and collider. A clone goes from waiting to vanishing when the ship touches it or its
// time runs out. The player is held at the origin, so a drop there is collected at once and one 60
// units away is not.
constexpr const char* kGold = "Prefabs/RewardGold";
constexpr const char* kLife = "Prefabs/RewardLife";

class PickUpTest : public SkirmishFixture {
protected:
    // The clone is found by searching the pool for an active one at exactly the drop position. An
    // earlier clone still active at that spot would match too, so it has to be gone before the
    // next drop there.
    engine::SceneObject* Drop(const std::string& path, const Vec3& at, int value) {
        engine::SceneObject* marker = scene_->CreateObject("Wreck");
        marker->GetTransform().SetPosition(at);
        const std::size_t before = PoolOf(path).Objects().size();
        GameControl::Instance->CreateReward(path, marker->GetTransform(), value);
        scene_->Destroy(marker);
        engine::SceneObject* found = nullptr;
        for (const auto& clone : PoolOf(path).Objects()) {
            if (clone && clone->ActiveSelf() && clone->GetTransform().Position() == at) found = clone.Get();
        }
        // Twenty clones wait in each pool: dropping one makes none.
        EXPECT_EQ(PoolOf(path).Objects().size(), before);
        EXPECT_NE(found, nullptr);
        return found;
    }
    static ObjectPool& PoolOf(const std::string& path) { return *PoolManager::GetInstance()->FindPool(path); }
    static bool Waiting(engine::SceneObject* pickUp) {
        return pickUp->ActiveSelf() && pickUp->FindChild("RewardModel")->ActiveSelf() &&
               pickUp->FindChild("IdelParticle")->ActiveSelf() &&
               pickUp->GetComponent<engine::BoxCollider>()->Enabled();
    }
    // Not the opposite of Waiting: once the effect is over the clone is inactive and both are
    // false.
    static bool Vanishing(engine::SceneObject* pickUp) {
        return pickUp->ActiveSelf() && !pickUp->FindChild("RewardModel")->ActiveSelf() &&
               !pickUp->FindChild("IdelParticle")->ActiveSelf() &&
               !pickUp->GetComponent<engine::BoxCollider>()->Enabled() &&
               pickUp->GetComponent<RewardClass>()->getParticle->isPlaying();
    }
    static float EffectOf(engine::SceneObject* pickUp) {
        return pickUp->GetComponent<RewardClass>()->getParticle->duration;
    }
};

TEST_F(PickUpTest, GoldIsCollectedOnceAndGoesBackAfterItsEffect) {
    engine::SceneObject* gold = Drop(kGold, {0, 0, 0}, 35);
    EXPECT_EQ(gold->GetComponent<RewardClass>()->rewardValue, 35);
    Frames(2);
    EXPECT_TRUE(Vanishing(gold));
    ASSERT_TRUE(player_->getGoldParticle);
    EXPECT_TRUE(player_->getGoldParticle->isPlaying());
    GameUIManger* hud = GameUIManger::Instance;
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getGoldNumber, 35);
    // Still inside it, the ship gets nothing more: its collider is off.
    Play(EffectOf(gold) * 0.5f);
    EXPECT_EQ(hud->getGoldNumber, 35);
    // The two halves make up the whole effect, and the extra 0.05 s leaves room for frame
    // rounding.
    Play(EffectOf(gold) * 0.5f + 0.05f);
    EXPECT_FALSE(gold->ActiveSelf());
}

TEST_F(PickUpTest, LifeRepairsUpToTheMaximumAndVanishesEvenAtFullHealth) {
    struct Case {
        const char* name;
        float before;  // share of the maximum
    };
    for (const Case& c : {Case{"full health", 1.0f}, Case{"half health", 0.5f}, Case{"nearly full", 0.9f}}) {
        SCOPED_TRACE(c.name);
        const int max = player_->shipHPMax;
        const int start = static_cast<int>(static_cast<float>(max) * c.before);
        player_->shipHP = start;
        engine::SceneObject* life = Drop(kLife, {0, 0, 0}, 25);
        Frames(2);
        // The repair is 0.3 of the maximum, not the 25 dropped. With a maximum of 100, half health
        // gives 50 + 30 = 80, while 90 + 30 is cut to 100.
        EXPECT_EQ(player_->shipHP, std::min(max, start + static_cast<int>(static_cast<float>(max) * 0.3f)));
        EXPECT_TRUE(Vanishing(life));
        // This clone must be inactive before the next case, which drops at the same spot.
        Play(EffectOf(life) + 0.05f);
        EXPECT_FALSE(life->ActiveSelf());
    }
}

TEST_F(PickUpTest, UncollectedPickUpLeavesAfterFiveSecondsGivingNothingAndIsReusedFresh) {
    // Below the maximum, so that a repair given without a collection would show.
    player_->shipHP = player_->shipHPMax / 2;
    const int hp = player_->shipHP;
    engine::SceneObject* life = Drop(kLife, {60, 0, 0}, 25);
    Play(4.9f);
    EXPECT_TRUE(Waiting(life));
    // 4.9 + 0.15 = 5.05 s, just past the lifetime.
    Play(0.15f);
    EXPECT_TRUE(Vanishing(life));
    Play(EffectOf(life));
    EXPECT_FALSE(life->ActiveSelf());
    EXPECT_EQ(player_->shipHP, hp);

    engine::SceneObject* again = Drop(kLife, {60, 0, 0}, 25);
    EXPECT_EQ(again, life);
    EXPECT_TRUE(Waiting(again));
    // Still waiting after 4.9 s, so the lifetime began anew with this drop. The ship then arrives
    // just before it ends.
    Play(4.9f);
    EXPECT_TRUE(Waiting(again));
    MoveTo(player_, {60, 0, 0});
    Frames(2);
    EXPECT_TRUE(Vanishing(again));
    EXPECT_GT(player_->shipHP, hp);
}

TEST_F(PickUpTest, EnemySailingThroughLeavesItWaiting) {
    Enemy* enemy = PlaceEnemy({-60, 0, 0}, 100);
    engine::SceneObject* gold = Drop(kGold, {-60, 0, 0}, 10);
    Play(1.0f);
    EXPECT_TRUE(Waiting(gold));
    EXPECT_EQ(enemy->shipHP, 100);
}

TEST_F(PickUpTest, CollectedJustBeforeItsTimeIsUpGoesBackWhenTheFirstEffectEnds) {
    engine::SceneObject* gold = Drop(kGold, {60, 0, 0}, 10);
    Play(4.8f);
    MoveTo(player_, {60, 0, 0});
    Frames(1);
    const double collected = engine::Time::timeAsDouble();
    ASSERT_TRUE(Vanishing(gold));
    // At the five-second mark the lifetime starts the effect a second time.
    gold->GetComponent<RewardClass>()->getParticle->Stop();
    // The test stopped the effect itself, so its playing again marks the second start. The
    // one-second bound ends the loop if that never comes.
    while (!gold->GetComponent<RewardClass>()->getParticle->isPlaying() && engine::Time::timeAsDouble() < collected + 1)
        Frames(1);
    // Collected near 4.8 s, so the five-second mark follows about 0.2 s later.
    EXPECT_NEAR(engine::Time::timeAsDouble() - collected, 0.2, 0.05);
    while (gold->ActiveSelf() && engine::Time::timeAsDouble() < collected + 5) Frames(1);
    // Counted from the collection: the second start must not put off the return.
    EXPECT_NEAR(engine::Time::timeAsDouble() - collected, EffectOf(gold), 0.05);
}

}  // namespace
