// The battle benches' shared set-up.
#include "bench/support/HeldBattle.h"

#include <stdlib.h>

#include <string>

#include "engine/adsdk/HouseAdNetwork.h"
#include "engine/adsdk/MobileAds.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/PlayerControl.h"
#include "game/data/SaveDefaults.h"
#include "game/data/SaveRepair.h"
#include "game/screens/GameComponents.h"

namespace bench_support {

// Process-wide setup runs only on the first call, while the engine start and the save write run on
// each one, so a later call still begins from the default save. Once a battle scene is active,
// HoldLoad overwrites the wave limits on the shared EnemyControl and the hull points of the ship
// that HeldPlayer finds. Without an EnemyControl it changes nothing.
void SetUpBattleEngine(const char* bench) {
    static bool registered = false;
    engine::Debug::SetEchoToStderr(false);
    if (!registered) {
        registered = true;
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable string, not a
        // literal.
        std::string pattern = std::string("/tmp/broadside-") + bench + "-XXXXXX";
        engine::DataFolder::Set(::mkdtemp(pattern.data()));
        RegisterGameComponents();
        engine::ads::MobileAds::SetNetwork(
            engine::ads::HouseAdNetwork::Create(engine::ads::HouseAdConfig{}, engine::ads::AdScheduler::Mode::Pump));
    }
    engine::Engine::Init();
    SaveRepair::WriteSave(SaveDefaults::FilePath(), SaveDefaults::Content);
}

PlayerControl* HeldPlayer() {
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    engine::SceneObject* o = scene ? scene->FindWithTag("Player") : nullptr;
    return o ? o->GetComponent<PlayerControl>() : nullptr;
}

void HoldLoad(int ships) {
    EnemyControl* waves = EnemyControl::Instance;
    if (!waves) return;
    waves->currentMaxEnemyNumber = ships;
    waves->correntWaveEnemySum = 1 << 20;
    if (PlayerControl* player = HeldPlayer()) {
        // 1 << 30 is 1,073,741,824; one more doubling would overflow a 32-bit int.
        player->shipHPMax = 1 << 30;
        player->shipHP = 1 << 30;
    }
}

}  // namespace bench_support
