// A battle that ends is kept among the player's best runs: its gold, the ship sailed by its catalogue name, the waves reached and
// the day it was sailed.
#include <gtest/gtest.h>

#include "engine/core/DeviceClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/scene/BattleFixture.h"
#include "game/data/BestRuns.h"
#include "game/data/ShopData.h"
#include "game/screens/GameUIManger.h"

namespace battletest {
namespace {

class BestRunTest : public BattleFixture {
protected:
    void TearDown() override {
        engine::DeviceClock::ClearOverride();
        BattleFixture::TearDown();
    }
    // Sinks the player's ship and plays until the result screen is up.
    void SinkThePlayer() {
        engine::SceneObject* ship = engine::SceneManager::ActiveScene()->FindWithTag("Player");
        ASSERT_NE(ship, nullptr);
        ship->GetComponent<PlayerControl>()->PlayerDamage(1000000);
        engine::SceneObject* result = nullptr;
        for (int i = 0; i < 600 && !(result && result->ActiveInHierarchy()); ++i) {
            engine::Engine::Frame(kFrame);
            if (GameUIManger* hud = GameUIManger::Instance.Get()) result = hud->resultUI.Get();
        }
        ASSERT_TRUE(result && result->ActiveInHierarchy()) << "no result screen";
    }
};

TEST_F(BestRunTest, TheSunkBattleIsKeptWithItsShipWavesAndDay) {
    engine::DeviceClock::OverrideDate(2027, 3, 9);
    StartBattle(6);
    ShopData catalogue;
    catalogue.ReadItemByXml(engine::Resources::LoadText(std::string(ShopData::CatalogueResource)).value_or(""));
    ASSERT_GT(catalogue.shopItemList.size(), 3u);
    engine::PlayerPrefs::SetString("PlayerPath", catalogue.shopItemList[3].ModelAddress());
    engine::SceneManager::LoadScene("GameLevel_00");
    Seconds(0.5f);
    GameUIManger::Instance->ShowGameGoldNumber(35);
    EnemyControl::Instance->currentWaveNumber = 2;  // the third wave has begun
    SinkThePlayer();

    const std::vector<BestRun> runs = BestRuns::Read(BestRuns::FilePath());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].score, 35);
    EXPECT_EQ(runs[0].ship, catalogue.shopItemList[3].Name());
    EXPECT_EQ(runs[0].waves, 3);
    EXPECT_EQ(runs[0].DateText(), "2027-03-09");

    // The next battle is ranked with it.
    engine::SceneManager::LoadScene("GameLevel_00");
    Seconds(0.5f);
    GameUIManger::Instance->ShowGameGoldNumber(50);
    SinkThePlayer();
    const std::vector<BestRun> both = BestRuns::Read(BestRuns::FilePath());
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].score, 50);
    EXPECT_EQ(both[0].waves, 1);
    EXPECT_EQ(both[1].score, 35);
}

}  // namespace
}  // namespace battletest
