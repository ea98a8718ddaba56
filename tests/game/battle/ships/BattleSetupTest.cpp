// The battle set-up: which ship the player gets and with what values, and
// that every ship template carries what the battle looks for.
#include <string>

#include "engine/core/SceneBuilder.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/battle/AttackRange.h"
#include "game/battle/Enemy.h"
#include "game/data/NumberText.h"
#include "game/battle/ships/ShipsFixture.h"

namespace {

using ships_test::ShipsFixture;

// One row pairs a stored PlayerPath value with the ship the battle must then start with. A
// rejected value expects ship 00 and one line in the log; an accepted one expects its own ship and
// no such line.
struct ChoiceCase {
    const char* stored;  // nullptr: no key
    const char* clone;
    int index;
    bool logged;
};

TEST_F(ShipsFixture, ChosenShipSailsFromTheOriginWithItsCatalogueValues) {
    // The last four rows each break the path differently: no key at all, text too short to hold a
    // number, "x1" where two digits belong, and 26, one past the last ship since the catalogue
    // runs from 0 to 25. Row 25 pins the upper edge that must still be accepted.
    const ChoiceCase cases[] = {
        {"ShopShip/ShipModel_03", "Player_Ship_03(Clone)", 3, false},
        {"ShopShip/ShipModel_25", "Player_Ship_25(Clone)", 25, false},
        {nullptr, "Player_Ship_00(Clone)", 0, true},
        {"short", "Player_Ship_00(Clone)", 0, true},
        {"ShopShip/ShipModel_x1", "Player_Ship_00(Clone)", 0, true},
        {"ShopShip/ShipModel_26", "Player_Ship_00(Clone)", 0, true},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        if (c.stored) {
            engine::PlayerPrefs::SetString("PlayerPath", c.stored);
        } else {
            // The preference outlives a battle, so without this the row with no key would still
            // find ShipModel_25 from the row before.
            engine::PlayerPrefs::DeleteKey("PlayerPath");
        }
        // The log keeps growing across the rows, so each row compares the count from before its
        // own load with the count after it.
        const int before = log.Count("the battle starts with ship 00");
        LoadBattle(false);
        PlayerControl* player = Player();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetSceneObject().Name(), c.clone);
        EXPECT_EQ(GameControl::Instance->chooseShipIndex, c.index);
        EXPECT_EQ(log.Count("the battle starts with ship 00") - before, c.logged ? 1 : 0);
        // Looked up by the expected index, so the fallback rows also prove that ship 00's values
        // were applied, not just its model.
        const ShopItem& item = GameControl::Instance->shopData.shopItemList[static_cast<std::size_t>(c.index)];
        EXPECT_EQ(player->shipHPMax, *NumberText::ParseInt(item.Hp()));
        // Two values are scaled from the catalogue: move speed is doubled, and launch force is
        // five times the attack distance, so a distance of 12 gives a force of 60.
        EXPECT_EQ(player->moveSpeed, 2 * *NumberText::ParseInt(item.MoveSpeed()));
        EXPECT_FLOAT_EQ(player->gunAttackDistance, static_cast<float>(*NumberText::ParseNumber(item.AttackDistance())));
        EXPECT_FLOAT_EQ(player->launchForce, 5 * static_cast<float>(*NumberText::ParseNumber(item.AttackDistance())));
        EXPECT_EQ(player->gunFireMode, *NumberText::ParseInt(item.AttackMode()));
        EXPECT_TRUE(player->isAlive);
        const engine::Transform& t = player->GetTransform();
        EXPECT_EQ(t.Position(), engine::Vec3(0, 0, 0));
        EXPECT_EQ(t.LocalScale(), engine::Vec3(1, 1, 1));
        // Before its first frame the ship sizes its range boxes from the values.
        Frames(1);
        EXPECT_EQ(player->shipHP, player->shipHPMax);
        ASSERT_TRUE(player->gunTopCollider);
        EXPECT_FLOAT_EQ(player->gunTopCollider->size.z, player->gunAttackDistance);
        // A centre at half the length makes the box start at the gun group and end at full range:
        // a distance of 12 gives a centre of 6 and a span from 0 to 12.
        EXPECT_FLOAT_EQ(player->gunTopCollider->center.z, player->gunAttackDistance * 0.5f);
    }
}

// What the ships need of their templates, for every ship the catalogues name.
TEST_F(ShipsFixture, EveryShipTemplateHasTheLayoutTheBattleUses) {
    // The battle has to be loaded first, because the loop reads the catalogue through
    // GameControl's instance.
    LoadBattle(false);
    // Taken after the load, so the check at the end counts only messages from the templates built
    // below.
    const int before = log.Count("unknown component");
    for (int i = 0; i < 26; ++i) {
        const std::string digits = (i < 10 ? "0" : "") + std::to_string(i);
        SCOPED_TRACE(digits);
        engine::SceneObject* ship = engine::SceneBuilder::Instantiate("PlayerShip/Player_Ship_" + digits);
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->Tag(), "Player");
        const ShopItem& item = GameControl::Instance->shopData.shopItemList[static_cast<std::size_t>(i)];
        // In attack mode 1 each gun needs a GunFireSound of its own; in the other modes no gun may
        // have one. The comparison below tests both directions.
        const bool oneByOne = item.AttackMode() == "1";
        for (const char* child : {"GunFireSound", "DeathFX", "ShipModel", "SprayFxTop/Trail", "RewardFX/GetGoldParticle",
                                  "RewardFX/GetLifeParticle"}) {
            EXPECT_NE(ship->FindChild(child), nullptr) << child;
        }
        // Counted over the three groups together, so a single group may be empty as long as the
        // ship has three guns in all.
        int guns = 0;
        for (const char* group : {"GunTotalNode/GunTop", "GunTotalNode/GunLeft", "GunTotalNode/GunRight"}) {
            engine::SceneObject* g = ship->FindChild(group);
            ASSERT_NE(g, nullptr) << group;
            EXPECT_NE(g->GetComponent<AttackRange>(), nullptr);
            EXPECT_NE(g->GetComponent<engine::BoxCollider>(), nullptr);
            for (engine::Transform* gun : g->GetTransform().Children()) {
                ++guns;
                EXPECT_NE(gun->Owner().FindChild("FireFx"), nullptr);
                EXPECT_EQ(gun->Owner().FindChild("GunFireSound") != nullptr, oneByOne);
            }
        }
        EXPECT_GE(guns, 3);
        ship->SetActive(false);

        engine::SceneObject* model = engine::SceneBuilder::Instantiate("ShopShip/ShipModel_" + digits);
        ASSERT_NE(model, nullptr);
        // "ShipModel_" is ten characters long, so the two from position 10 are the number:
        // "ShipModel_07" gives "07".
        EXPECT_EQ(model->Name().substr(10, 2), digits);
        EXPECT_TRUE(model->Behaviours().empty());
        // Stops the test here if the model has no child, since the next check takes child 0
        // without looking.
        ASSERT_GT(model->GetTransform().ChildCount(), 0u);
        EXPECT_NE(model->GetTransform().GetChild(0)->Owner().GetComponent<engine::MeshRenderer>(), nullptr);
        model->SetActive(false);
    }
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        engine::SceneObject* enemy = engine::SceneBuilder::Instantiate("EnemyShips/Enemy_0" + std::to_string(i));
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->Tag(), "Enemy");
        EXPECT_NE(enemy->GetComponent<Enemy>(), nullptr);
        EXPECT_NE(enemy->GetComponent<engine::NavMeshAgent>(), nullptr);
        EXPECT_NE(enemy->FindChild("GunTotalNode/GunTop"), nullptr);
        enemy->SetActive(false);
    }
    EXPECT_EQ(log.Count("unknown component"), before);
}

}  // namespace
