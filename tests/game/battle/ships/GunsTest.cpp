// When gun groups fire: mode-0 volleys on the group's interval, mode-1
// volleys gun after gun in a shuffled order, and the ranges that let them.
#include <algorithm>
#include <vector>

#include "engine/storage/PlayerPrefs.h"

#include "engine/core/SceneBuilder.h"
#include "engine/core/Time.h"
#include "game/battle/Enemy.h"
#include "game/battle/ships/ShipsFixture.h"

namespace {

using ships_test::ShipsFixture;

class GunsTest : public ShipsFixture {
protected:
    // Holds a group's trigger down for `seconds` (as a range box with a
    // target inside does) and returns the game times at which shells left.
    std::vector<float> FireFor(Ship& ship, int group, float seconds, const char* pool) {
        std::vector<float> times;
        int seen = InUse(pool);
        const float end = engine::Time::time() + seconds;
        auto note = [&] {
            for (const int now = InUse(pool); seen < now; ++seen) times.push_back(engine::Time::time());
        };
        while (engine::Time::time() < end) {
            ship.Attack(group);
            note();
            Frames(1);
            note();
        }
        return times;
    }
};

TEST_F(GunsTest, ModeZeroFiresTheWholeGroupOncePerAttackTime) {
    LoadBattle(false);
    PlayerControl* player = Player();
    player->SpecialData(100, 0, 2.0f, 20, 5, 0);
    Frames(1);
    const float setUp = engine::Time::time();
    const std::size_t guns = player->gunLeftArray.size();
    ASSERT_GT(guns, 0u);
    const std::vector<float> times = FireFor(*player, 1, 4.5f, Ship::PlayerShellPath);
    ASSERT_EQ(times.size(), 2 * guns);
    EXPECT_NEAR(times.front(), setUp + 2.0f, 0.03f);
    EXPECT_FLOAT_EQ(times[guns - 1], times.front());
    EXPECT_NEAR(times[guns], setUp + 4.0f, 0.03f);
}

TEST_F(GunsTest, PlayerModeOneFiresGunAfterGunEveryQuarterSecond) {
    engine::PlayerPrefs::SetString("PlayerPath", "ShopShip/ShipModel_11");
    LoadBattle(false);
    PlayerControl* player = Player();
    player->SpecialData(100, 0, 2.0f, 20, 5, 1);
    Frames(1);
    const float setUp = engine::Time::time();
    const int n = static_cast<int>(player->gunLeftArray.size());
    ASSERT_GE(n, 2);
    // A side volley lasts n quarter seconds and the next starts n quarters
    // after the first began: two whole volleys before the third begins.
    const std::vector<float> times = FireFor(*player, 1, 0.25f * static_cast<float>(3 * n) - 0.1f, Ship::PlayerShellPath);
    ASSERT_EQ(times.size(), static_cast<std::size_t>(2 * n));
    // Guns a quarter second apart (a wait ends on the first frame after
    // it), volleys one second apart from the set-up on.
    for (int v = 0; v < 2; ++v) {
        const float start = times[static_cast<std::size_t>(v * n)];
        EXPECT_NEAR(start, setUp + 0.25f * static_cast<float>(n * (v + 1)), 0.03f) << v;
        for (int i = 1; i < n; ++i) {
            const float gap = times[static_cast<std::size_t>(v * n + i)] - times[static_cast<std::size_t>(v * n + i - 1)];
            EXPECT_GE(gap, 0.249f);
            EXPECT_LE(gap, 0.281f);
        }
    }
}

TEST_F(GunsTest, PlayerTopGroupInModeOneWaitsOneSecondPerGun) {
    engine::PlayerPrefs::SetString("PlayerPath", "ShopShip/ShipModel_11");
    LoadBattle(false);
    PlayerControl* player = Player();
    player->SpecialData(100, 0, 2.0f, 20, 5, 1);
    Frames(1);
    const float setUp = engine::Time::time();
    const int n = static_cast<int>(player->gunTopArray.size());
    ASSERT_GE(n, 1);
    const std::vector<float> times = FireFor(*player, 0, static_cast<float>(3 * n) - 0.1f, Ship::PlayerShellPath);
    ASSERT_EQ(times.size(), static_cast<std::size_t>(2 * n));
    EXPECT_NEAR(times.front(), setUp + static_cast<float>(n), 0.03f);
    EXPECT_NEAR(times[static_cast<std::size_t>(n)], setUp + static_cast<float>(2 * n), 0.03f);
}

TEST_F(GunsTest, EnemyModeOneFiresOnConsecutiveFramesThenWaitsOneSecondPerGun) {
    LoadBattle(false);
    engine::SceneObject* ship = engine::SceneBuilder::Instantiate("EnemyShips/Enemy_04");
    // Well clear of the player's guns.
    ship->GetTransform().SetPosition({200, 0, 0});
    auto* enemy = ship->GetComponent<Enemy>();
    enemy->SpecialData(100, 0, 0, 5, 2.0f, 15.0f, 1, "EnemyShips/Enemy_04", 10);
    Frames(1);
    const float setUp = engine::Time::time();
    // An attack distance of 15 makes boxes 15 long and shells at 90 per second.
    EXPECT_FLOAT_EQ(enemy->gunTopCollider->size.z, 15.0f);
    EXPECT_FLOAT_EQ(enemy->launchForce, 90.0f);
    const int n = static_cast<int>(enemy->gunTopArray.size());
    ASSERT_GE(n, 2);
    const std::vector<float> times = FireFor(*enemy, 0, static_cast<float>(3 * n) - 0.1f, Ship::EnemyShellPath);
    ASSERT_EQ(times.size(), static_cast<std::size_t>(2 * n));
    EXPECT_NEAR(times.front(), setUp + static_cast<float>(n), 0.03f);
    for (int i = 1; i < n; ++i) EXPECT_NEAR(times[static_cast<std::size_t>(i)] - times[static_cast<std::size_t>(i - 1)], 0.02f, 1e-3f);
    EXPECT_NEAR(times[static_cast<std::size_t>(n)], setUp + static_cast<float>(2 * n), 0.03f);
}

TEST_F(GunsTest, ShipsThatCannotFireStaySilent) {
    struct Case {
        const char* what;
        int mode;
        bool alive;
        int group;
    };
    const Case cases[] = {{"unknown mode", 2, true, 1}, {"sunk ship", 0, false, 1}, {"no such group", 0, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadBattle(false);
        PlayerControl* player = Player();
        player->SpecialData(100, 0, 0.5f, 20, 5, c.mode);
        Frames(1);
        player->isAlive = c.alive;
        EXPECT_TRUE(FireFor(*player, c.group, 2.0f, Ship::PlayerShellPath).empty());
    }
}

TEST_F(GunsTest, ShufflesAreFullPermutations) {
    LoadBattle(false);
    Ship::GunOrder order{};
    bool sawOtherThanIdentity = false;
    for (int trial = 0; trial < 20; ++trial) {
        ASSERT_EQ(Ship::MakeRandom(5, 5, order), 5);
        std::vector<int> sorted(order.begin(), order.begin() + 5);
        sawOtherThanIdentity |= sorted != std::vector<int>{0, 1, 2, 3, 4};
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
    }
    EXPECT_TRUE(sawOtherThanIdentity);
    EXPECT_EQ(Ship::MakeRandom(3, 7, order), 3);
}

}  // namespace
