// Every gun group reaches the whole of its attack-range box: a volley fired
// at the smallest ship of the other side, standing anywhere along a gun's
// line of fire from close aboard to the far end of the box, bow-on or
// beam-on, strikes it. A shell that sails over a close target, splashes
// short of a far one or steps past a thin hull between two physics steps
// fails here, for each ship's own template and catalogue range.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/SceneBuilder.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/battle/Enemy.h"
#include "game/battle/ships/ShipsFixture.h"
#include "game/data/EnemyData.h"
#include "game/data/NumberText.h"
#include "game/data/ShopData.h"

namespace {

using ships_test::ShipsFixture;

constexpr int kTargetHp = 1000000;
constexpr const char* kGroupNames[] = {"GunTop", "GunLeft", "GunRight"};

struct Footprint {
    float halfLength = 0;
    float halfBeam = 0;
};

Footprint HullOf(const engine::SceneObject& ship) {
    const auto* hull = ship.GetComponent<engine::BoxCollider>();
    return hull ? Footprint{hull->size.z * 0.5f, hull->size.x * 0.5f} : Footprint{};
}

class GunReachTest : public ShipsFixture {
protected:
    // The battle of ShipsFixture with the battle scene's sea trigger under
    // it (its top 0.3 below the water, as GameLevel_00 lays its tiles), so
    // shells splash where they do in a real battle.
    void LoadSea(int playerShip) {
        char path[32];
        std::snprintf(path, sizeof path, "ShopShip/ShipModel_%02d", playerShip);
        engine::PlayerPrefs::SetString("PlayerPath", path);
        engine::Scene& scene = LoadBattle(false);
        engine::SceneObject* sea = scene.CreateObject("Sea");
        sea->SetTag("Sea");
        auto* trigger = sea->AddComponent<engine::BoxCollider>();
        trigger->center = {0, -1.3f, 0};
        trigger->size = {600, 2, 600};
        trigger->isTrigger = true;
    }

    struct Miss {
        std::string what;
    };

    // Fires `group` of `shooter` once at `target` stood at each distance of
    // the box along each gun's line, both ways round, and lists the misses.
    // `hpOf` reads the target's hit points; `pool` is the shooter's shells.
    template <class HpOf>
    std::vector<std::string> Sweep(Ship& shooter, int group, engine::SceneObject& target, HpOf hpOf, const char* pool,
                                   const std::string& name) {
        std::vector<std::string> misses;
        const std::vector<engine::Transform*>* guns[] = {&shooter.gunTopArray, &shooter.gunLeftArray,
                                                         &shooter.gunRightArray};
        engine::Transform* groups[] = {shooter.gunTop, shooter.gunLeft, shooter.gunRight};
        engine::Transform* origin = groups[group];
        if (!origin || guns[group]->empty()) return misses;
        // An enemy shooter turns towards a player close by: every volley
        // is fired from where the sweep began.
        shooter.GetTransform().SetPosition(stand_);
        shooter.GetTransform().SetRotation(facing_);
        const engine::Vec3 forward = glm::normalize(engine::Vec3(origin->Forward().x, 0, origin->Forward().z));
        const engine::Vec3 across{forward.z, 0, -forward.x};
        const engine::Vec3 at{origin->Position().x, 0, origin->Position().z};
        const float reach = shooter.gunAttackDistance;
        const Footprint hull = HullOf(target);
        const Footprint own = HullOf(shooter.GetSceneObject());
        // How far the group's origin stands inside the shooter's own hull
        // along its line: the bow for the forward group, the beam's edge
        // for a broadside.
        const float aboard = group == 0 ? own.halfLength - glm::dot(at - shooter.GetTransform().Position(), forward)
                                        : own.halfBeam - std::abs(glm::dot(at - shooter.GetTransform().Position(), forward));

        // Where each gun's line of fire crosses the box `s` from its start,
        // across the box: broadside guns turn in, so their lines close.
        const std::vector<engine::Transform*>& list = *guns[group];
        auto lineAt = [&](const engine::Transform& gun, float s) {
            const engine::Vec3 aim = glm::normalize(engine::Vec3(gun.Forward().x, 0, gun.Forward().z));
            const engine::Vec3 from{gun.Position().x, 0, gun.Position().z};
            const float t = (s - glm::dot(from - at, forward)) / glm::dot(aim, forward);
            return glm::dot(from + aim * t - at, across);
        };
        for (const bool bowOn : {true, false}) {
            // Bow-on the target shows its beam across the line of fire and
            // its length along it; beam-on the other way round.
            const float along = bowOn ? hull.halfLength : hull.halfBeam;
            const float side = bowOn ? hull.halfBeam : hull.halfLength;
            const float nearest = std::max(aboard, 0.0f) + along + 1.0f;
            for (const engine::Transform* aimed : list) {
                // A stand every 2.5 units or so, the box's far end included.
                const int steps = std::max(2, static_cast<int>(std::ceil((reach - nearest) / 2.5f)));
                for (int step = 0; step <= steps; ++step) {
                    const float s = nearest + (reach - nearest) * static_cast<float>(step) / static_cast<float>(steps);
                    const float line = lineAt(*aimed, s);
                    const engine::Vec3 where = at + forward * s + across * line;
                    const float yaw = std::atan2(forward.x, forward.z) * 57.29578f + (bowOn ? 0.0f : 90.0f);
                    int mustHit = 0;
                    for (const engine::Transform* other : list) mustHit += std::abs(lineAt(*other, s) - line) < side - 0.1f ? 1 : 0;
                    const int hits = Volley(shooter, group, target, where, yaw, hpOf, pool);
                    if (hits < mustHit) {
                        char text[200];
                        std::snprintf(text, sizeof text, "%s %s: %d of %d shells struck %s at %.1f of %.1f (line %.1f)",
                                      name.c_str(), kGroupNames[group], hits, mustHit,
                                      bowOn ? "bow-on" : "beam-on", static_cast<double>(s),
                                      static_cast<double>(reach), static_cast<double>(line));
                        misses.push_back(text);
                    }
                }
            }
        }
        return misses;
    }

    // One volley of `group` with the target held at `where`; the hits it took.
    template <class HpOf>
    int Volley(Ship& shooter, int group, engine::SceneObject& target, const engine::Vec3& where, float yaw, HpOf hpOf,
               const char* pool) {
        const engine::Vec3 stand = stand_;
        const engine::Quat facing = facing_;
        auto hold = [&] {
            shooter.GetTransform().SetPosition(stand);
            shooter.GetTransform().SetRotation(facing);
            target.GetTransform().SetPosition(where);
            target.GetTransform().SetRotation(engine::math::FromEuler({0, yaw, 0}));
        };
        hold();
        Frames(1);
        const int before = hpOf();
        const int flying = InUse(pool);
        for (int i = 0; i < 100 && InUse(pool) <= flying; ++i) {
            hold();
            shooter.Attack(group);
            Frames(1);
        }
        for (int i = 0; i < 20; ++i) {
            hold();
            Frames(1);
        }
        return before - hpOf();
    }

    // An enemy of record `k` on the sea, still, with `hp` hit points and
    // the given gun values.
    Enemy* StillEnemy(int k, int hp, float attackTime, float distance, int attack) {
        char path[32];
        std::snprintf(path, sizeof path, "EnemyShips/Enemy_%02d", k);
        engine::SceneObject* o = engine::SceneBuilder::Instantiate(path);
        Enemy* enemy = o ? o->GetComponent<Enemy>() : nullptr;
        if (!enemy) return nullptr;
        o->GetTransform().SetPosition({0, 0, 200});
        enemy->SpecialData(hp, 0, 0, attack, attackTime, distance, 0, path, 0);
        Frames(1);
        if (auto* agent = o->GetComponent<engine::NavMeshAgent>()) agent->speed = 0;
        return enemy;
    }

    // Where shooters stand and face, the same for every volley.
    engine::Vec3 stand_{0, 0, 0};
    engine::Quat facing_{1, 0, 0, 0};

    static std::string Catalogue(const char* name) {
        return engine::Resources::LoadText(std::string("DataXml/") + name).value_or("");
    }
};

TEST_F(GunReachTest, EveryPlayerGunStrikesTheSmallestEnemyAnywhereInItsBox) {
    ShopData shop;
    ASSERT_TRUE(shop.ReadItemByXml(Catalogue("ShopData")));
    ASSERT_EQ(shop.shopItemList.size(), 26u);
    std::vector<std::string> misses;
    for (int i = 0; i < static_cast<int>(shop.shopItemList.size()); ++i) {
        LoadSea(i);
        PlayerControl* player = Player();
        ASSERT_NE(player, nullptr) << i;
        const ShopItem& item = shop.shopItemList[static_cast<std::size_t>(i)];
        // The ship's own range and so its shells' speed; still, all guns of
        // a group at once, often.
        player->SpecialData(kTargetHp, 0, 0.1f, NumberText::ParseInt(item.AttackDistance()).value_or(0), 1, 0);
        Enemy* target = StillEnemy(0, kTargetHp, 100, 1, 0);
        ASSERT_NE(target, nullptr);
        for (int group = 0; group < 3; ++group) {
            for (std::string& m : Sweep(*player, group, target->GetSceneObject(), [&] { return target->shipHP; },
                                        Ship::PlayerShellPath, item.Name()))
                misses.push_back(std::move(m));
        }
    }
    for (const std::string& m : misses) ADD_FAILURE() << m;
}

TEST_F(GunReachTest, EveryEnemyGunStrikesTheSmallestPlayerShipAnywhereInItsBox) {
    EnemyData enemies;
    ASSERT_TRUE(enemies.ReadEnemyDataXml(Catalogue("EnemyData")));
    ASSERT_GE(enemies.enemyRecordsList.size(), 5u);
    std::vector<std::string> misses;
    for (int k = 0; k < 5; ++k) {
        LoadSea(0);
        PlayerControl* player = Player();
        ASSERT_NE(player, nullptr);
        player->SpecialData(kTargetHp, 0, 100, 1, 0, 0);
        Frames(1);
        const EnemyRecord& record = enemies.enemyRecordsList[static_cast<std::size_t>(k)];
        const float distance = static_cast<float>(NumberText::ParseNumber(record.AttackDistance()).value_or(0));
        Enemy* shooter = StillEnemy(k, kTargetHp, 0.1f, distance, 1);
        ASSERT_NE(shooter, nullptr) << k;
        for (int group = 0; group < 3; ++group) {
            for (std::string& m : Sweep(*shooter, group, player->GetSceneObject(), [&] { return player->shipHP; },
                                        Ship::EnemyShellPath, "enemy " + std::to_string(k)))
                misses.push_back(std::move(m));
        }
    }
    for (const std::string& m : misses) ADD_FAILURE() << m;
}

}  // namespace
