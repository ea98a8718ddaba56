// Shells in flight, on a ship and in the sea: which side they strike, what
// a spent shell still does, when it goes back to its pool and how a reused
// one flies again.
#include "SkirmishFixture.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/render/components/TrailRenderer.h"
#include "game/battle/ShellEnemy.h"
#include "game/battle/ShellPlayer.h"

namespace {

using engine::Vec3;

// Fires pooled shells at ships that hold still and reads the outcome from hit points, shell state
// and effects. Fire readies a clone, Play lets it fly, then Halted and ColliderOn tell how it
// ended. A ship stops a shell but leaves its collider on, while the sea turns the collider off as
// well. The spent clone stays active until its effect has run out, and only then can it be reused.
constexpr const char* kPlayerShell = "Prefabs/GunShell_Player_01";
constexpr const char* kEnemyShell = "Prefabs/GunShell_Enemy_01";

class ShellTest : public SkirmishFixture {
protected:
    // What a firing ship does to a shell it takes from the pool.
    engine::SceneObject* Fire(const std::string& path, const Vec3& from, const Vec3& velocity, int damage) {
        // A spent clone has its trail, gravity and model off, and after a splash its collider too.
        // All of them are therefore switched on for each shot, whether the clone is new or reused.
        engine::SceneObject* shell = PoolManager::GetInstance()->Spawn(path);
        EXPECT_NE(shell, nullptr);
        shell->GetTransform().SetPosition(from);
        shell->GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
        if (path == kPlayerShell) {
            shell->GetComponent<ShellPlayer>()->shellDamage = damage;
        } else {
            shell->GetComponent<ShellEnemy>()->shellDamage = damage;
        }
        shell->GetComponent<engine::TrailRenderer>()->SetEnabled(true);
        shell->GetComponent<engine::Rigidbody>()->useGravity = true;
        shell->FindChild("ShellModel")->SetActive(true);
        shell->GetComponent<engine::SphereCollider>()->SetEnabled(true);
        shell->GetComponent<engine::Rigidbody>()->velocity = velocity;
        return shell;
    }
    // Looking up the base type lets the same call serve player and enemy shells.
    static Shell& ShellOf(engine::SceneObject* shell) { return *shell->GetComponent<Shell>(); }
    // Leaves out the collider on purpose, since a hit and a splash differ in it. Tests check
    // ColliderOn separately.
    static bool Halted(engine::SceneObject* shell) {
        auto* body = shell->GetComponent<engine::Rigidbody>();
        return body->velocity == Vec3(0) && !body->useGravity && !shell->FindChild("ShellModel")->ActiveSelf() &&
               !shell->GetComponent<engine::TrailRenderer>()->Enabled();
    }
    static bool ColliderOn(engine::SceneObject* shell) {
        return shell->GetComponent<engine::SphereCollider>()->Enabled();
    }
};

struct SideCase {
    const char* name;
    const char* path;
    Vec3 from;
    Vec3 velocity;
    // True if the enemy must lose the hit points, false if the player must.
    bool strikesEnemy;
};

TEST_F(ShellTest, ShellsPassTheirOwnSideAndStrikeTheOther) {
    const SideCase cases[] = {
        {"player shell through the player's ship into the enemy", kPlayerShell, {-8, 1.5f, 0}, {60, 0, 0}, true},
        {"enemy shell through an enemy into the player's ship", kEnemyShell, {28, 1.5f, 0}, {-60, 0, 0}, false},
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the scene already set up. The second needs a new one, without the
        // earlier enemy, spent shell and lost hit points.
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        Enemy* enemy = PlaceEnemy({20, 0, 0}, 500);
        const int playerHp = player_->shipHP;
        engine::SceneObject* shell = Fire(c.path, c.from, c.velocity, 40);
        // At 60 units a second the 28 units to the far ship take about 0.47 s, so the shell has
        // struck by then.
        Play(0.6f);
        EXPECT_EQ(enemy->shipHP, c.strikesEnemy ? 460 : 500);
        EXPECT_EQ(player_->shipHP, c.strikesEnemy ? playerHp : playerHp - 40);
        EXPECT_TRUE(Halted(shell));
        EXPECT_TRUE(ColliderOn(shell));
        EXPECT_TRUE(ShellOf(shell).hitFX->isPlaying());
        const float x = shell->GetTransform().Position().x;
        // The shell stops at the hull rather than the centre, so three units either way are
        // allowed.
        EXPECT_NEAR(x, c.strikesEnemy ? 20.0f : 0.0f, 3.0f);
    }
}

TEST_F(ShellTest, SpentShellGoesBackWhenItsHitEffectEndsAndStrikesShipsSailingIntoIt) {
    Enemy* first = PlaceEnemy({20, 0, 0}, 500);
    Enemy* second = PlaceEnemy({20, 0, 40}, 500);
    engine::SceneObject* shell = Fire(kPlayerShell, {10, 1.5f, 0}, {60, 0, 0}, 25);
    while (shell->GetComponent<engine::Rigidbody>()->velocity != Vec3(0)) Frames(1);
    const double struck = engine::Time::timeAsDouble();
    const float effect = ShellOf(shell).hitFX->duration;
    EXPECT_EQ(first->shipHP, 475);

    Play(effect * 0.5f);
    // Stopped by hand so that its playing again can only come from the second strike.
    ShellOf(shell).hitFX->Stop();
    MoveTo(second, shell->GetTransform().Position());
    Frames(2);
    // The halted shell still does its full damage: 500 - 25 = 475.
    EXPECT_EQ(second->shipHP, 475);
    EXPECT_TRUE(ShellOf(shell).hitFX->isPlaying());

    while (shell->ActiveSelf() && engine::Time::timeAsDouble() < struck + 5) Frames(1);
    // Counted from the first strike. The second one, about half an effect later, must not delay
    // the return.
    EXPECT_NEAR(engine::Time::timeAsDouble() - struck, effect, 0.05);
}

TEST_F(ShellTest, ShipThatIsNoLongerAfloatTakesNoDamageButStopsTheShell) {
    Enemy* sinking = PlaceEnemy({20, 0, 0}, 500);
    // Only the flag changes. The hull and its collider stay, so the shell still has something to
    // hit.
    sinking->isAlive = false;
    engine::SceneObject* shell = Fire(kPlayerShell, {10, 1.5f, 0}, {60, 0, 0}, 25);
    Play(0.4f);
    EXPECT_EQ(sinking->shipHP, 500);
    EXPECT_TRUE(Halted(shell));
    // The hit came about 0.17 s after firing, so by now the whole effect has passed.
    Play(ShellOf(shell).hitFX->duration);
    EXPECT_FALSE(shell->ActiveSelf());
}

TEST_F(ShellTest, SplashedShellCannotStrikeAndIsReusedWithItsNewDamage) {
    Enemy* enemy = PlaceEnemy({20, 0, 60}, 500);
    engine::SceneObject* shell = Fire(kPlayerShell, {60, 1.5f, 60}, {0, -20, 0}, 25);
    // The sea's top lies at -1.8 + 1 = -0.8. Falling from 1.5 at 20 units a second, the shell gets
    // there in about 0.12 s.
    Play(0.3f);
    EXPECT_TRUE(Halted(shell));
    EXPECT_FALSE(ColliderOn(shell));
    EXPECT_TRUE(ShellOf(shell).endWaterFX->isPlaying());
    // Puts the enemy right on the spent shell, where only the collider being off keeps it from
    // harm.
    MoveTo(enemy, shell->GetTransform().Position());
    Play(0.2f);
    EXPECT_EQ(enemy->shipHP, 500);
    Play(ShellOf(shell).endWaterFX->duration);
    ASSERT_FALSE(shell->ActiveSelf());

    // The same clone flies again, with everything the splash changed put back.
    MoveTo(enemy, {20, 0, 0});
    engine::SceneObject* again = Fire(kPlayerShell, {10, 1.5f, 0}, {60, 0, 0}, 7);
    EXPECT_EQ(again, shell);
    Frames(2);
    EXPECT_TRUE(again->FindChild("ShellModel")->ActiveSelf());
    EXPECT_TRUE(again->GetComponent<engine::TrailRenderer>()->Enabled());
    // A shell that had kept its halted state would still be at x = 10.
    EXPECT_GT(again->GetTransform().Position().x, 11.0f);
    Play(0.3f);
    // 500 - 7 = 493, so the new damage counts and not the 25 from the first flight.
    EXPECT_EQ(enemy->shipHP, 493);
}

TEST_F(ShellTest, TaggedPartWithoutTheShipsBehaviourIsFlownThrough) {
    WriteTemplate(
        "Test/Decoy",
        R"(<Template><Object name="Decoy" tag="Enemy"><BoxCollider center="0 1 0" size="3 3 3"/></Object></Template>)");
    engine::SceneObject* decoy = engine::SceneBuilder::Instantiate("Test/Decoy");
    decoy->GetTransform().SetPosition({15, 0, 0});
    engine::SceneObject* shell = Fire(kPlayerShell, {10, 1.5f, 0}, {60, 0, 0}, 25);
    Play(0.2f);
    // The decoy's box spans x from 13.5 to 16.5. At 60 units a second the shell is near 22 after
    // 0.2 s, well beyond it.
    EXPECT_GT(shell->GetTransform().Position().x, 18.0f);
    EXPECT_FALSE(Halted(shell));
    EXPECT_TRUE(ColliderOn(shell));
}

TEST_F(ShellTest, SeaTilesCarryTheSeaAlongWhenTheyJump) {
    std::string tiles;
    for (int i = 0; i < 9; ++i) {
        // Columns lie at x = -100, 0 and 100 and rows at the same steps in z, so i = 5 gives (100,
        // 0, 0).
        tiles += "<Instance template=\"Sea/SeaTile_0" + std::to_string(i % 3) + "\" position=\"" +
                 std::to_string(100 * (i % 3 - 1)) + " 0 " + std::to_string(100 * (i / 3 - 1)) + "\"/>\n";
    }
    // Unlike the fixture's scene, this one has no Sea object, so a splash can only come from the
    // tiles.
    WriteScene("Grid", R"(<Object name="Main Camera" tag="MainCamera"/>
<Object name="GameRoot"/>
<Object name="GameControl"><GameControl gunShellPlayer="Prefabs/GunShell_Player_01" gunShellEnemy="Prefabs/GunShell_Enemy_01"
  rewardGoldPath="Prefabs/RewardGold" rewardLifePath="Prefabs/RewardLife"/></Object>
)" + tiles);
    // The fixture's pointers belong to the scene before and must be set again after this load.
    scene_ = &LoadScene("Grid");
    player_ = scene_->FindWithTag("Player")->GetComponent<PlayerControl>();
    Frames(1);
    player_->SetEnabled(false);
    // The west column is now 260 from the ship and jumps by 300 to x = 200. Tiles 100 wide then
    // cover 150 to 250, while the grid ended at 150 before.
    MoveTo(player_, {160, 0, 0});
    Frames(1);
    // The west column now lies east of the ship; a shell falling there splashes.
    engine::SceneObject* shell = Fire(kEnemyShell, {230, 3, 0}, {0, -10, 0}, 5);
    Play(0.5f);
    EXPECT_TRUE(Halted(shell));
    EXPECT_FALSE(ColliderOn(shell));
    EXPECT_LT(shell->GetTransform().Position().y, 1.0f);
    // Together with the check above this shows the shell stopped near the surface. Without a
    // splash it would have fallen from 3 to below -2 by now.
    EXPECT_GT(shell->GetTransform().Position().y, -0.5f);
}

}  // namespace
