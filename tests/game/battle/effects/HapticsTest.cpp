// The player's ship on a phone that vibrates: a hit taken, a pick-up and the
// sinking each buzz once, the sinking hit with the sinking's shake alone, and
// the vibration switch turned off keeps the phone still.
#include <vector>

#include "SkirmishFixture.h"
#include "engine/core/Device.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/render/components/TrailRenderer.h"
#include "game/battle/ShellEnemy.h"
#include "game/screens/Haptics.h"

namespace {

struct Phone final : engine::DeviceServices {
    bool CanVibrate() const override { return true; }
    void Vibrate(int ms) override { buzzes.push_back(ms); }
    std::vector<int> buzzes;
};

class HapticsTest : public SkirmishFixture {
protected:
    void SetUp() override {
        SkirmishFixture::SetUp();
        phone_.buzzes.clear();
        engine::Device::SetServices(&phone_);
    }
    void TearDown() override {
        engine::Device::SetServices(nullptr);
        SkirmishFixture::TearDown();
    }
    // An enemy's shell fired from the side into the player's ship at the origin.
    void ShellIntoPlayer(int damage) {
        engine::SceneObject* shell = PoolManager::GetInstance()->Spawn(Ship::EnemyShellPath);
        ASSERT_NE(shell, nullptr);
        shell->GetTransform().SetPosition({28, 1.5f, 0});
        shell->GetComponent<ShellEnemy>()->shellDamage = damage;
        shell->GetComponent<engine::TrailRenderer>()->SetEnabled(true);
        shell->GetComponent<engine::Rigidbody>()->useGravity = true;
        shell->FindChild("ShellModel")->SetActive(true);
        shell->GetComponent<engine::SphereCollider>()->SetEnabled(true);
        shell->GetComponent<engine::Rigidbody>()->velocity = {-60, 0, 0};
        Play(0.6f);
    }
    void DropAtPlayer(const std::string& path) {
        engine::SceneObject* marker = scene_->CreateObject("Wreck");
        GameControl::Instance->CreateReward(path, marker->GetTransform(), 20);
        scene_->Destroy(marker);
        Frames(2);
    }
    // A hit that leaves the ship afloat, both pick-ups, then the sinking hit.
    void PlayTheBattle() {
        player_->shipHP = 100;
        ShellIntoPlayer(30);
        ASSERT_TRUE(player_->isAlive);
        DropAtPlayer("Prefabs/RewardGold");
        DropAtPlayer("Prefabs/RewardLife");
        ShellIntoPlayer(player_->shipHP + 10);
        ASSERT_FALSE(player_->isAlive);
        Play(1.0f);
    }

    Phone phone_;
};

TEST_F(HapticsTest, HitPickUpsAndSinkingBuzzOnceEachWhileTheSwitchIsOn) {
    struct Case {
        const char* name;
        const char* preference;  // null: never set
        bool on;
    };
    for (const Case& c : {Case{"fresh install", nullptr, true}, Case{"switched on", "0", true},
                          Case{"switched off", "1", false}}) {
        SCOPED_TRACE(c.name);
        if (c.preference) {
            TearDown();
            SetUp();
            engine::PlayerPrefs::SetString(Haptics::PrefKey, c.preference);
        }
        PlayTheBattle();
        const std::vector<int> expected =
            c.on ? std::vector<int>{Haptics::HitMilliseconds, Haptics::PickUpMilliseconds,
                                    Haptics::PickUpMilliseconds, Haptics::SinkMilliseconds}
                 : std::vector<int>{};
        EXPECT_EQ(phone_.buzzes, expected);
    }
}

}  // namespace
