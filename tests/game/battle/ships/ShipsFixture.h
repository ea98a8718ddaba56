// A battle without a HUD: the game's own catalogues and templates, a sea
// tile wide enough for every spawn, the pool root, the set-up and the
// spawner. Tests may replace a catalogue before loading the scene.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/screens/GameComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/components/NavComponents.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/render/components/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/BattleEffectsComponents.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PoolManager.h"
#include "game/battle/ShipComponents.h"
#include "support/EngineFixture.h"

namespace ships_test {

class ShipsFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameComponents();
        for (const char* folder : {"DataXml", "PlayerShip", "ShipParts", "EnemyShips", "ShopShip", "Prefabs"}) {
            std::filesystem::copy(std::string(BROADSIDE_SOURCE_DIR "/content/") + folder, content.File(folder),
                                  std::filesystem::copy_options::recursive);
        }
    }

    // `spawner` false leaves the wave spawner out; `sea` false leaves no
    // navigable water at all.
    engine::Scene& LoadBattle(bool spawner = true, bool sea = true) {
        std::string body = R"(<Object name="Main Camera" tag="MainCamera" position="0 30 -22" rotation="55 0 0"/>
<Object name="GameRoot"/>
)";
        if (sea) {
            body += R"(<Object name="SeaTile"><NavSeaTile tileSize="600" cellSize="4" layouts="SeaTile/Open"/><Object name="Open"/></Object>
)";
        }
        body += R"(<Object name="GameControl"><GameControl gunShellPlayer="Prefabs/GunShell_Player_01" gunShellEnemy="Prefabs/GunShell_Enemy_01" rewardGoldPath="Prefabs/RewardGold" rewardLifePath="Prefabs/RewardLife"/></Object>
)";
        if (spawner) body += "<Object name=\"EnemyControl\"><EnemyControl createRadius=\"60\"/></Object>\n";
        WriteScene("Battle", body);
        return LoadScene("Battle");
    }

    PlayerControl* Player() const {
        engine::SceneObject* o = engine::SceneManager::ActiveScene()->FindWithTag("Player");
        return o ? o->GetComponent<PlayerControl>() : nullptr;
    }

    // Active clones of a pool: shells in flight, pick-ups waiting, ships afloat.
    static int InUse(const std::string& path) {
        ObjectPool* pool = PoolManager::GetInstance()->FindPool(path);
        if (!pool) return 0;
        int n = 0;
        for (const auto& ref : pool->Objects()) n += ref && ref->ActiveSelf();
        return n;
    }

    static std::vector<engine::SceneObject*> Afloat(const std::string& path) {
        std::vector<engine::SceneObject*> out;
        if (ObjectPool* pool = PoolManager::GetInstance()->FindPool(path)) {
            for (const auto& ref : pool->Objects()) {
                if (ref && ref->ActiveSelf()) out.push_back(ref.Get());
            }
        }
        return out;
    }
};

}  // namespace ships_test
