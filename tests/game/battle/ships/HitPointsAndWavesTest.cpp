// Hits, repairs and sinkings, and the waves the spawner brings.
#include <string>

#include "engine/core/Time.h"
#include "game/battle/Enemy.h"
#include "game/battle/ships/ShipsFixture.h"

namespace {

using ships_test::ShipsFixture;

// Every case gets its own battle, sets the hit points by hand and then makes one call, a hit or a
// repair. The bar is checked beside the number, so the two cannot drift apart. A repair adds 30 %
// of the maximum: with 100, 50 becomes 80, while 80 would reach 110 and is held at 100.
TEST_F(ShipsFixture, PlayerHitPointsClampAtZeroAndRepairsAreCapped) {
    struct Case {
        int max, hp, damage, heal;
        int expectHp;
        bool expectAfloat;
    };
    const Case cases[] = {
        {100, 5, 8, 0, 0, false},    // the bar never shows less than 0
        {100, 5, 5, 0, 0, false},    // exactly 0 sinks
        {100, 6, 5, 0, 1, true},     // 1 left floats
        {100, 80, 0, 1, 100, true},  // a repair stops at the maximum
        {100, 50, 0, 1, 80, true},
        {15, 5, 0, 1, 9, true},      // 30 % of 15 is 4.5: repairs 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.max << " " << c.hp << " " << c.damage);
        LoadBattle(false);
        PlayerControl* player = Player();
        player->SpecialData(c.max, 0, 1, 20, 1, 0);
        Frames(1);
        // The battle has no HUD, so the test hangs up its own bar. Its maximum follows the case,
        // because the bar is compared in hit points and not as a fraction.
        engine::SceneObject* bar = engine::SceneManager::ActiveScene()->CreateObject("Bar");
        player->shipHPSlider = bar->AddComponent<engine::Slider>();
        player->shipHPSlider->SetMaxValue(static_cast<float>(c.max));
        // Set after SpecialData and a frame, so that the set-up cannot overwrite the case's
        // starting value.
        player->shipHP = c.hp;
        if (c.damage) player->PlayerDamage(c.damage);
        if (c.heal) player->GetLifeReward();
        EXPECT_EQ(player->shipHP, c.expectHp);
        EXPECT_FLOAT_EQ(player->shipHPSlider->value(), static_cast<float>(c.expectHp));
        EXPECT_EQ(player->isAlive, c.expectAfloat);
    }
}

class WavesTest : public ShipsFixture {
protected:
    // Overwrites the catalogue the fixture copied in, so it has to run before LoadBattle. Rows
    // joined with + become consecutive waves.
    void UseWaves(const std::string& rows) {
        content.Write("DataXml/WavesData.xml", "<Difficulty>" + rows + "</Difficulty>");
    }
    // Builds one row: `sum` ships to sink, at most `max` of them afloat at once. `types` needs
    // five characters, one for each of Enemy_00 to Enemy_04, so "00100" lets only Enemy_02 come.
    static std::string Wave(int sum, int max, const char* types) {
        std::string row = "<Wave ID=\"1\"><WaveSumNumber>" + std::to_string(sum) + "</WaveSumNumber><CurrentMaxNumber>" +
                          std::to_string(max) + "</CurrentMaxNumber>";
        for (int k = 0; k < 5; ++k) {
            row += "<Enemy_0" + std::to_string(k) + ">" + std::string(1, types[k]) + "</Enemy_0" + std::to_string(k) + ">";
        }
        return row + "</Wave>";
    }
    // Takes an absolute game time, not a span, and returns at once if that time has passed.
    void RunTo(float seconds) {
        while (engine::Time::time() < seconds) Frames(1);
    }
    static void Sink(engine::SceneObject* ship) { ship->GetComponent<Enemy>()->EnemyDamage(1000000); }
};

// The spawner acts once a second, so each look is taken 0.05 s after a tick. Ships come at 1 and
// 2, the tick at 3 is blocked by the maximum of 2, and the kill after it makes room for the third
// ship at 4.
TEST_F(WavesTest, KillsEndAWaveAndTheNextMayArriveInTheSameTick) {
    UseWaves(Wave(3, 2, "10000") + Wave(3, 2, "00100"));
    LoadBattle();
    EnemyControl& spawner = *EnemyControl::Instance;
    const char* first = "EnemyShips/Enemy_00";
    RunTo(1.05f);
    EXPECT_EQ(InUse(first), 1);
    RunTo(2.05f);
    EXPECT_EQ(InUse(first), 2);
    RunTo(3.05f);
    EXPECT_EQ(InUse(first), 2);  // at the wave's maximum
    // One kill lowers both counts: ships afloat from 2 to 1, and ships left to sink in the wave
    // from 3 to 2.
    Sink(Afloat(first)[0]);
    EXPECT_EQ(spawner.currentEnemyNumber, 1);
    EXPECT_EQ(spawner.correntWaveEnemySum, 2);
    RunTo(4.05f);
    EXPECT_EQ(spawner.currentEnemyNumber, 2);
    Sink(Afloat(first)[0]);
    // The ship just sunk is still active and keeps index 0, so the other one is at index 1.
    Sink(Afloat(first)[1]);
    EXPECT_EQ(spawner.correntWaveEnemySum, 0);
    // The last kill alone does not start the next wave; that waits for the tick at 5. Waves count
    // from 0, so the second is number 1.
    EXPECT_FALSE(log.Contains("当前波数为 ----- 1开始！"));
    RunTo(5.05f);
    EXPECT_TRUE(log.Contains("当前波数为 ----- 1开始！"));
    EXPECT_EQ(spawner.currentWaveNumber, 1);
    // Only the new wave's type comes, in the tick that started the wave.
    EXPECT_EQ(InUse("EnemyShips/Enemy_02"), 1);
}

// The wave would allow a second ship at once, yet the ticks at 2, 3 and 4 bring none.
TEST_F(WavesTest, NoShipsComeAfterThePlayerSinks) {
    UseWaves(Wave(3, 2, "10000"));
    LoadBattle();
    RunTo(1.05f);
    Player()->PlayerDamage(1000000);
    RunTo(4.05f);
    EXPECT_EQ(EnemyControl::Instance->currentEnemyNumber, 1);
    EXPECT_EQ(EnemyControl::Instance->currentWaveNumber, 0);
}

// Without navigable water the ship from the first tick does not stay. The count afloat is 0 again,
// but the wave still needs all 3 kills, so a lost ship brings its end no nearer.
TEST_F(WavesTest, ShipsOffTheSeaVanishWithoutCountingAsKills) {
    UseWaves(Wave(3, 2, "10000"));
    LoadBattle(true, false);
    RunTo(1.1f);
    EXPECT_EQ(InUse("EnemyShips/Enemy_00"), 0);
    EXPECT_EQ(EnemyControl::Instance->currentEnemyNumber, 0);
    EXPECT_EQ(EnemyControl::Instance->correntWaveEnemySum, 3);
}

// The wave is far too long for 400 kills to end it. No frame runs inside the loop, so the spawner
// adds nothing and each ship comes from the explicit call.
TEST_F(WavesTest, SunkShipsDropGoldOrRepairsAtTheirOddsAndReturnToTheirPool) {
    UseWaves(Wave(100000, 1, "10000"));
    LoadBattle();
    Frames(1);
    int gold = 0, life = 0;
    const int sinkings = 400;
    for (int i = 0; i < sinkings; ++i) {
        EnemyControl::Instance->CreateEnemyRound("EnemyShips/Enemy_00");
        // Earlier ships are still active in their death effect, so the pool has to add a clone,
        // and the newest ship is the last in the list.
        std::vector<engine::SceneObject*> afloat = Afloat("EnemyShips/Enemy_00");
        ASSERT_FALSE(afloat.empty());
        // Placed createRadius from the player, level with it, facing +z.
        const engine::Transform& placed = afloat.back()->GetTransform();
        EXPECT_NEAR(glm::distance(placed.Position(), Player()->GetTransform().Position()), 60.0f, 1e-3f);
        EXPECT_FLOAT_EQ(placed.Position().y, 0.0f);
        EXPECT_NEAR(placed.Forward().z, 1.0f, 1e-5f);
        // Drops are counted as the difference across a single kill.
        const int goldBefore = InUse("Prefabs/RewardGold");
        const int lifeBefore = InUse("Prefabs/RewardLife");
        Sink(afloat.back());
        gold += InUse("Prefabs/RewardGold") - goldBefore;
        life += InUse("Prefabs/RewardLife") - lifeBefore;
        // Pick-ups go by themselves; keep the pools from growing without end.
        for (engine::SceneObject* r : Afloat("Prefabs/RewardGold")) PoolManager::GetInstance()->UnSpawn("Prefabs/RewardGold", r);
        for (engine::SceneObject* r : Afloat("Prefabs/RewardLife")) PoolManager::GetInstance()->UnSpawn("Prefabs/RewardLife", r);
    }
    // 61 % and 10 %, within about three standard deviations.
    EXPECT_NEAR(gold, 0.61 * sinkings, 30);
    // For repairs 40 are expected with a deviation of sqrt(400 * 0.1 * 0.9) = 6, and for gold 244
    // with about 9.8.
    EXPECT_NEAR(life, 0.10 * sinkings, 18);
    // After the death effect every sunk ship is back in its pool (the
    // player sinks too, so that the spawner brings no more).
    Player()->PlayerDamage(1000000);
    RunTo(engine::Time::time() + 5.0f);
    EXPECT_EQ(InUse("EnemyShips/Enemy_00"), 0);
}

}  // namespace
