// A small battle on the game's own content: the set-up with its pools, the
// chosen player ship at the origin, the HUD and the sea collider, plus enemy
// ships that hold still so shells and pick-ups can be aimed at them.
#pragma once

#include <filesystem>
#include <string>

#include "EffectsFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/battle/Enemy.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PoolManager.h"
#include "game/screens/GameUIManger.h"

class SkirmishFixture : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        std::error_code error;
        std::filesystem::copy(
            std::string(BROADSIDE_SOURCE_DIR) + "/content", content.Path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
        ASSERT_FALSE(error) << error.message();
        engine::PlayerPrefs::SetString("PlayerPath", "ShopShip/ShipModel_00");
        WriteScene("Skirmish", R"(<Object name="Main Camera" tag="MainCamera"/>
<Object name="GameRoot"/>
<Instance template="HUD/GameUICanvas"/>
<Object name="Sea" tag="Sea" position="0 -1.8 0"><BoxCollider size="100000 2 100000" isTrigger="true"/></Object>
<Object name="GameControl"><GameControl gunShellPlayer="Prefabs/GunShell_Player_01" gunShellEnemy="Prefabs/GunShell_Enemy_01"
  rewardGoldPath="Prefabs/RewardGold" rewardLifePath="Prefabs/RewardLife"/></Object>
)");
        scene_ = &LoadScene("Skirmish");
        player_ =
            scene_->FindWithTag("Player") ? scene_->FindWithTag("Player")->GetComponent<PlayerControl>() : nullptr;
        ASSERT_NE(player_, nullptr);
        Frames(1);
        // Held still: only what a shell or pick-up does to it changes it.
        player_->SetEnabled(false);
    }

    // An afloat enemy that neither sails nor fires, with `hp` hit points.
    Enemy* PlaceEnemy(const engine::Vec3& at, int hp) {
        engine::SceneObject* ship = engine::SceneBuilder::Instantiate("EnemyShips/Enemy_00");
        EXPECT_NE(ship, nullptr);
        if (!ship) return nullptr;
        auto* enemy = ship->GetComponent<Enemy>();
        enemy->SetEnabled(false);
        enemy->isAlive = true;
        enemy->shipHP = hp;
        enemy->shipHPMax = hp;
        ship->GetTransform().SetPosition(at);
        return enemy;
    }
    static void MoveTo(engine::Behaviour* ship, const engine::Vec3& at) { ship->GetTransform().SetPosition(at); }

    // Plays frames until `seconds` of game time have passed.
    void Play(float seconds) {
        const double end = engine::Time::timeAsDouble() + seconds - 1e-4;
        while (engine::Time::timeAsDouble() < end) Frames(1);
    }

    engine::Scene* scene_ = nullptr;
    PlayerControl* player_ = nullptr;
};
