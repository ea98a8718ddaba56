// A ship going down: nothing of its hull or guns stays afloat, the wreck
// lists and slides under through the death effect, and a ship that sails
// again from its pool has its guns back and no wreck.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/components/MeshRenderer.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/ShipWreck.h"
#include "game/battle/ships/ShipsFixture.h"

namespace {

using ships_test::ShipsFixture;

// Walks a ship's object tree to find what is drawn at a given moment. The tests take that list
// before a sinking and compare it with the ship and its wreck during the effect, after it, and
// once the ship sails again.
class SinkingTest : public ShipsFixture {
protected:
    // The ship's meshes that are drawn now, apart from its wreck's.
    static std::vector<std::string> AfloatParts(engine::SceneObject& ship) {
        std::vector<std::string> drawn;
        // An open list stands in for recursion. The order of the walk depends only on the tree, so
        // two lists of the same ship can be compared directly.
        std::vector<engine::Transform*> open{&ship.GetTransform()};
        while (!open.empty()) {
            engine::Transform* t = open.back();
            open.pop_back();
            // Skipped before its children are queued, which leaves out the whole wreck. The parent
            // is checked too, so an object of that name deeper in the ship still counts.
            if (t->Owner().Name() == "Wreck" && t->Parent() == &ship.GetTransform()) continue;
            for (engine::Transform* child : t->Children()) open.push_back(child);
            std::vector<engine::MeshRenderer*> renderers;
            t->Owner().GetComponents(renderers);
            for (const engine::MeshRenderer* r : renderers) {
                if (r->IsActiveAndEnabled()) drawn.push_back(t->Owner().Path());
            }
        }
        return drawn;
    }
    // Counts drawn renderers below any root without skipping the wreck, because it is called on
    // the wreck itself.
    static int Drawn(engine::SceneObject& root) {
        int n = 0;
        std::vector<engine::Transform*> open{&root.GetTransform()};
        while (!open.empty()) {
            engine::Transform* t = open.back();
            open.pop_back();
            for (engine::Transform* child : t->Children()) open.push_back(child);
            std::vector<engine::MeshRenderer*> renderers;
            t->Owner().GetComponents(renderers);
            for (const engine::MeshRenderer* r : renderers) n += r->IsActiveAndEnabled() ? 1 : 0;
        }
        return n;
    }
    // Takes a span from now. The last frame may carry it slightly past the end.
    void RunFor(float seconds) {
        const float end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) Frames(1);
    }
};

// Both kinds of ship go through the same steps, but end differently: an enemy returns to its pool,
// while the player's ship only has to have nothing drawn.
TEST_F(SinkingTest, NothingOfASinkingShipStaysAfloatAndItsWreckGoesUnder) {
    struct Case {
        const char* what;
        bool player;
    };
    const Case cases[] = {{"an enemy", false}, {"the player's ship", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadBattle();
        RunFor(1.1f);  // the first enemy is out
        engine::SceneObject* ship = nullptr;
        if (c.player) {
            ship = &Player()->GetSceneObject();
        } else {
            // Which kind the first wave sends is left open, so all three pools are searched for an
            // active ship.
            for (const char* path : {"EnemyShips/Enemy_00", "EnemyShips/Enemy_01", "EnemyShips/Enemy_02"}) {
                if (std::vector<engine::SceneObject*> afloat = Afloat(path); !afloat.empty()) ship = afloat[0];
            }
        }
        ASSERT_NE(ship, nullptr);
        auto* wreck = ship->GetComponent<ShipWreck>();
        ASSERT_NE(wreck, nullptr);
        auto* ownShip = ship->GetComponent<Ship>();
        // Taken while the ship is whole, since its length is what the wreck's count is measured
        // against later.
        const std::vector<std::string> hull = AfloatParts(*ship);
        ASSERT_GT(hull.size(), 2u);
        bool hasGun = false;
        // Without a gun in the list the test could pass on the hull alone and say nothing about
        // guns.
        for (const std::string& part : hull) hasGun = hasGun || part.find("GunTotalNode") != std::string::npos;
        ASSERT_TRUE(hasGun) << "the ship carries guns outside its hull model";

        if (c.player) {
            Player()->PlayerDamage(1000000);
        } else {
            ship->GetComponent<Enemy>()->EnemyDamage(1000000);
        }
        const float duration = ownShip->deathFX->duration;
        ASSERT_GT(duration, 1.0f);
        float lastDepth = 0;
        float heel = 0;
        // Three looks at 30, 60 and 90 % of the effect, all before its end. An effect of 5 s would
        // be checked at 1.5, 3 and 4.5 s.
        for (int step = 0; step < 3; ++step) {
            RunFor(duration * 0.3f);
            if (ship->ActiveSelf()) {
                EXPECT_EQ(AfloatParts(*ship), std::vector<std::string>{}) << "step " << step;
            }
            ASSERT_TRUE(wreck->IsSinking());
            engine::SceneObject* copy = wreck->Wreck();
            // Both sides count one per drawn renderer, so a missing gun or a part drawn twice
            // shows up as a different number.
            EXPECT_EQ(Drawn(*copy), static_cast<int>(hull.size())) << "the wreck is the whole ship, guns and all";
            const engine::Vec3 at = copy->GetTransform().LocalPosition();
            EXPECT_LT(at.y, lastDepth) << "it slides under, step " << step;
            // Starting from 0, each look must find the wreck lower than the one before, so a wreck
            // that stops halfway fails.
            lastDepth = at.y;
            heel = copy->GetTransform().LocalEulerAngles().z;
        }
        EXPECT_GT(heel, 10.0f) << "it lists as it goes";
        // Adds up to 110 % of the duration, just past the end of the effect.
        RunFor(duration * 0.2f);
        EXPECT_FALSE(wreck->IsSinking());
        EXPECT_FALSE(wreck->Wreck()->ActiveInHierarchy()) << "gone when the effect ends";
        if (c.player) {
            EXPECT_EQ(AfloatParts(*ship), std::vector<std::string>{});
        } else {
            EXPECT_FALSE(ship->ActiveSelf()) << "back in its pool";
        }
    }
}

// Sinks and respawns one and the same clone, because only a reused ship can carry leftovers of its
// sinking, such as hidden guns or a visible wreck.
TEST_F(SinkingTest, AShipSailingAgainFromItsPoolHasItsGunsAndNoWreck) {
    LoadBattle();
    Frames(1);
    EnemyControl& spawner = *EnemyControl::Instance;
    // A kind the first wave does not send, so its pool is this test's alone.
    const std::string path = "EnemyShips/Enemy_04";
    spawner.CreateEnemyRound(path);
    ASSERT_EQ(Afloat(path).size(), 1u);
    engine::SceneObject* ship = Afloat(path)[0];
    auto* enemy = ship->GetComponent<Enemy>();
    // One frame before each list is taken, here and after the second spawn, so both show the ship
    // at the same stage.
    Frames(1);
    const std::vector<std::string> afloat = AfloatParts(*ship);
    enemy->EnemyDamage(1000000);
    // The extra 0.1 s lets the ship get back to its pool. Were it still active, the second spawn
    // would need another clone.
    RunFor(enemy->deathFX->duration + 0.1f);
    ASSERT_TRUE(Afloat(path).empty());

    spawner.CreateEnemyRound(path);
    ASSERT_EQ(Afloat(path).size(), 1u);
    ASSERT_EQ(Afloat(path)[0], ship) << "the first clone of the pool sails again";
    Frames(1);
    // Compares paths and order, not just the number of parts.
    EXPECT_EQ(AfloatParts(*ship), afloat);
    // The wreck object outlives the sinking and is only switched off, so it can still be asked for
    // here.
    EXPECT_FALSE(ship->GetComponent<ShipWreck>()->Wreck()->ActiveInHierarchy());
}

}  // namespace
