// Hits that read: a hit enemy carries a bar with its hit points above it on
// screen until it sinks, its damage rises from it as a number, and the
// player's own bar shades from green through amber to red as it empties.
#include <string>

#include "SkirmishFixture.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/ShellPlayer.h"
#include "game/screens/EnemyHpBarUI.h"

namespace {

using engine::Vec3;

// Sends pooled player shells into placed enemies and reads the outcome from the bars and damage
// texts that EnemyHpBarUI puts on screen. An enemy has to be placed before ShellAlongX is called,
// because that call launches the shell and also plays the time it needs to land, so hit points and
// bar can be checked as soon as it returns. The last test fires nothing: it writes the player's
// hit points directly and looks at the colour of the slider's fill.
class EnemyHitsTest : public SkirmishFixture {
protected:
    // The player's shell fired from beside its ship along +x.
    void ShellAlongX(float fromX, int damage) {
        // The shell comes out of a pool, so trail, gravity, model and collider are all set here
        // instead of relying on the state it arrives in.
        engine::SceneObject* shell = PoolManager::GetInstance()->Spawn(Ship::PlayerShellPath);
        ASSERT_NE(shell, nullptr);
        shell->GetTransform().SetPosition({fromX, 1.5f, 0});
        shell->GetComponent<ShellPlayer>()->shellDamage = damage;
        shell->GetComponent<engine::TrailRenderer>()->SetEnabled(true);
        shell->GetComponent<engine::Rigidbody>()->useGravity = true;
        shell->FindChild("ShellModel")->SetActive(true);
        shell->GetComponent<engine::SphereCollider>()->SetEnabled(true);
        shell->GetComponent<engine::Rigidbody>()->velocity = {60, 0, 0};
        // At 60 units a second the shell covers 36 units in this time, enough to get from x = -8
        // to a ship centred at x = 20, which is 28 away.
        Play(0.6f);
    }
    static EnemyHpBarUI& Bars() { return *EnemyHpBarUI::Instance.Get(); }
    static std::string HpShown(engine::SceneObject* bar) {
        return bar->FindChild("HP")->GetComponent<engine::Text>()->text;
    }
    // The damage numbers on screen, as their texts.
    std::vector<engine::Text*> NumbersOut() const {
        std::vector<engine::Text*> out;
        // Looks at direct children that have a Text of their own. Inactive ones are left out,
        // since a number that has run its course is switched off.
        for (engine::Transform* child : Bars().GetTransform().Children()) {
            auto* text = child->Owner().GetComponent<engine::Text>();
            if (text && child->Owner().ActiveSelf()) out.push_back(text);
        }
        return out;
    }
    // A camera over the fight, as the battle's follows its ship.
    engine::Camera& Overhead() {
        engine::SceneObject* cameraObject = scene_->Find("Main Camera");
        cameraObject->GetTransform().SetPosition({0, 60, -45});
        // Pitched 55 degrees down from a height of 60, the view meets the sea about 42 units
        // ahead, at z = -3, so ships near the origin are in sight.
        cameraObject->GetTransform().SetRotation(engine::math::FromEuler({55, 0, 0}));
        return *cameraObject->AddComponent<engine::Camera>();
    }
};

TEST_F(EnemyHitsTest, HitEnemyCarriesABarWithItsHitPointsUntilItSinks) {
    Enemy* enemy = PlaceEnemy({20, 0, 0}, 500);
    Enemy* untouched = PlaceEnemy({0, 0, 40}, 300);
    Frames(1);
    EXPECT_EQ(Bars().BarOf(*enemy), nullptr) << "at full health it carries no bar";

    ShellAlongX(-8, 40);
    ASSERT_EQ(enemy->shipHP, 460);
    engine::SceneObject* bar = Bars().BarOf(*enemy);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->ActiveInHierarchy());
    EXPECT_EQ(HpShown(bar), "460");
    // The slider works in hit points, not in a share from 0 to 1: 500 - 40 gives 460 out of 500.
    EXPECT_FLOAT_EQ(bar->GetComponent<engine::Slider>()->value(), 460);
    EXPECT_FLOAT_EQ(bar->GetComponent<engine::Slider>()->maxValue(), 500);
    EXPECT_EQ(Bars().BarOf(*untouched), nullptr);

    ShellAlongX(-8, 25);
    // Compares the object itself, so a second hit has to update the bar already there: 460 - 25
    // leaves 435.
    EXPECT_EQ(Bars().BarOf(*enemy), bar) << "one bar a ship";
    EXPECT_EQ(HpShown(bar), "435");

    ShellAlongX(-8, 1000);
    ASSERT_FALSE(enemy->isAlive);
    // The bar is released in a frame after the sinking, not within the hit.
    Frames(1);
    EXPECT_EQ(Bars().BarOf(*enemy), nullptr);
    // The pointer is still read after BarOf has let go of the bar, so the object must be switched
    // off and not destroyed.
    EXPECT_FALSE(bar->ActiveSelf()) << "the bar goes down with the hull";
}

TEST_F(EnemyHitsTest, BarFollowsItsShipOnScreenAndTheDamageRisesAndFades) {
    engine::Camera& camera = Overhead();
    Enemy* enemy = PlaceEnemy({20, 0, 0}, 500);
    ShellAlongX(-8, 40);
    engine::SceneObject* bar = Bars().BarOf(*enemy);
    ASSERT_NE(bar, nullptr);
    // The two places differ in both x and z, so a bar that stayed put on either screen axis would
    // fail at the second one.
    for (const Vec3& at : {Vec3(20, 0, 0), Vec3(-15, 0, 25)}) {
        MoveTo(enemy, at);
        Frames(1);
        const Vec3 deck = camera.WorldToScreenPoint(at + Vec3(0, Bars().barHeight, 0));
        auto* rect = bar->GetComponent<engine::RectTransform>();
        // barHeight lifts the point in the world before projection, while barOffset is in canvas
        // units and needs the scale to become pixels: an offset of 10 at scale 2 is 20 pixels.
        const float above = Bars().barOffset * rect->GetCanvas()->ScaleFactor();
        EXPECT_NEAR(rect->ScreenPosition().x, deck.x, 1.0f);
        EXPECT_NEAR(rect->ScreenPosition().y, deck.y + above, 1.0f);
    }

    // Brings the ship back into the line of fire; shells fly along z = 0 and would miss it at z =
    // 25.
    MoveTo(enemy, {20, 0, 0});
    ShellAlongX(-8, 30);
    std::vector<engine::Text*> numbers = NumbersOut();
    ASSERT_FALSE(numbers.empty());
    engine::Text* number = nullptr;
    // The number from the first hit, -40, may still be showing, so the new one is picked by its
    // text.
    for (engine::Text* text : numbers) {
        if (text->text == "-30") number = text;
    }
    ASSERT_NE(number, nullptr);
    const float startY = number->GetSceneObject().GetComponent<engine::RectTransform>()->ScreenPosition().y;
    const float startAlpha = number->color.a;
    Play(0.2f);
    EXPECT_GT(number->GetSceneObject().GetComponent<engine::RectTransform>()->ScreenPosition().y, startY);
    EXPECT_LT(number->color.a, startAlpha);
    // Together with the 0.2 s already played this is longer than a number's whole life, so it must
    // be gone.
    Play(Bars().numberSeconds);
    EXPECT_FALSE(number->GetSceneObject().ActiveSelf());
}

TEST_F(EnemyHitsTest, PlayersBarShadesFromGreenThroughAmberToRed) {
    struct Case {
        const char* name;
        float share;
        engine::Color top;
    };
    player_->SetEnabled(true);
    const engine::Image* fill =
        player_->shipHPSlider->fillRect->GetSceneObject().GetComponent<engine::Image>();
    ASSERT_NE(fill, nullptr);
    for (const Case& c : {Case{"sound", 1.0f, {0.45f, 1.0f, 0.5f, 1}}, Case{"half", 0.5f, {1.0f, 0.8f, 0.25f, 1}},
                          Case{"sinking", 0.0f, {1.0f, 0.28f, 0.22f, 1}}}) {
        SCOPED_TRACE(c.name);
        // Written straight to the field with no damage call, so the next frame alone has to
        // recolour the fill. The cast drops fractions: half of 125 becomes 62.
        player_->shipHP = static_cast<int>(static_cast<float>(player_->shipHPMax) * c.share);
        Frames(1);
        EXPECT_NEAR(fill->color.r, c.top.r, 0.02f);
        EXPECT_NEAR(fill->color.g, c.top.g, 0.02f);
        EXPECT_NEAR(fill->color.b, c.top.b, 0.02f);
    }
    player_->shipHP = player_->shipHPMax / 4;
    Frames(1);
    // Halfway between amber and red the green part would be (0.8 + 0.28) / 2 = 0.54, well inside
    // the limits below, while red stays at 1.
    EXPECT_GT(fill->color.r, 0.95f) << "a quarter left is between amber and red";
    EXPECT_GT(fill->color.g, 0.3f);
    EXPECT_LT(fill->color.g, 0.8f);
}

}  // namespace
