// Hits that read on the ships and the HUD: a hit enemy flashes and throws
// sparks from where the shell struck; a hit on the player glows red round
// the screen's edge; gold makes its counter bounce; a nearly sunk ship's
// bar pulses. All of it settles back to rest.
#include <algorithm>
#include <vector>

#include "SkirmishFixture.h"
#include "app/BattleVerbs.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/HitFlash.h"
#include "game/battle/ShellPlayer.h"
#include "game/screens/HudFeedbackUI.h"

namespace {

// Brings damage and gold to the ships through flying shells, direct calls on the player and script
// lines, then samples hull brightness, sparks, edge colour and HUD scales over the following
// frames. A frame has to pass after a direct call before its effect can be read from the HUD. The
// timed effects are checked twice: once while they show, and again after their own duration field
// has run out, when they must be exactly at rest.
class HitFeedbackTest : public SkirmishFixture {
protected:
    // Fires a player shell along +x from `fromX` and plays until it strikes.
    engine::Vec3 ShellStrikes(Enemy& enemy, float fromX) {
        engine::SceneObject* shell = PoolManager::GetInstance()->Spawn(Ship::PlayerShellPath);
        EXPECT_NE(shell, nullptr);
        if (!shell) return {};
        shell->GetTransform().SetPosition({fromX, 1.5f, 0});
        shell->GetComponent<ShellPlayer>()->shellDamage = 10;
        // Without gravity the shell keeps its height of 1.5, so x is the only coordinate that
        // changes on its way.
        shell->GetComponent<engine::Rigidbody>()->useGravity = false;
        shell->FindChild("ShellModel")->SetActive(true);
        shell->GetComponent<engine::SphereCollider>()->SetEnabled(true);
        shell->GetComponent<engine::Rigidbody>()->velocity = {60, 0, 0};
        const int before = enemy.shipHP;
        engine::Vec3 last = shell->GetTransform().Position();
        // A drop in hit points is the sign of a strike. The position is taken before each frame,
        // because after the striking one the shell may no longer be where it hit; the limit of 120
        // frames ends the loop on a miss.
        for (int i = 0; i < 120 && enemy.shipHP == before; ++i) {
            last = shell->GetTransform().Position();
            Frames(1);
        }
        EXPECT_LT(enemy.shipHP, before) << "the shell never struck";
        return last;
    }
    // Takes the highest red value among the mesh parts under ShipModel. A hull in its own colours
    // gives 1 and a flashing one more than 1, so a single glowing part is enough to raise the
    // result.
    static float Brightest(const Enemy& enemy) {
        std::vector<engine::MeshRenderer*> parts;
        enemy.GetSceneObject().FindChild("ShipModel")->GetComponentsInChildren(parts);
        float r = 0;
        for (const engine::MeshRenderer* part : parts) r = std::max(r, part->CurrentColor().r);
        return r;
    }
    HudFeedbackUI& Feedback() const {
        return *scene_->Find("GameUICanvas")->GetComponent<HudFeedbackUI>();
    }
    engine::SceneObject& GoldCounter() const { return *scene_->Find("GameUICanvas/PlayingUI/GoldCounter"); }
};

TEST_F(HitFeedbackTest, HitEnemyFlashesAndThrowsSparksWhereTheShellStruck) {
    Enemy* enemy = PlaceEnemy({20, 0, 0}, 500);
    HitFlash* flash = enemy->GetSceneObject().GetComponent<HitFlash>();
    ASSERT_NE(flash, nullptr);
    Frames(1);
    // Fixes the resting value before the hit, which the end of the test expects to find again.
    EXPECT_FLOAT_EQ(Brightest(*enemy), 1.0f);

    const engine::Vec3 struck = ShellStrikes(*enemy, -8);
    EXPECT_GT(flash->Glow(), 0.5f);
    EXPECT_GT(Brightest(*enemy), 1.4f) << "the hull glows";
    ASSERT_NE(flash->Sparks(), nullptr);
    EXPECT_TRUE(flash->Sparks()->isPlaying());
    const engine::Vec3 sparksAt = flash->Sparks()->GetTransform().Position();
    // The returned position can lag the strike by one frame of travel, hence the tolerance of 2
    // units. The ship's middle is at x = 20 and the shell comes from -8, so the struck side lies
    // below 20.
    EXPECT_NEAR(sparksAt.x, struck.x, 2.0f) << "sparks fly from the struck side, not the middle";
    EXPECT_LT(sparksAt.x, 20.0f);

    Play(flash->flashSeconds + 0.05f);
    // Compared exactly: the flash has to end at zero and put the colours back, not just come
    // close.
    EXPECT_EQ(flash->Glow(), 0.0f);
    EXPECT_FLOAT_EQ(Brightest(*enemy), 1.0f) << "the hull is back to its own colours";
}

TEST_F(HitFeedbackTest, HitOnThePlayerGlowsRedRoundTheEdgeAndFades) {
    const engine::Image& edge = *Feedback().damageEdge.Get();
    Frames(1);
    EXPECT_EQ(edge.color.a, 0.0f) << "clear until a hit";

    player_->PlayerDamage(5);
    Frames(1);
    const float first = edge.color.a;
    EXPECT_GT(first, 0.4f);
    EXPECT_GT(edge.color.r, 0.6f);
    EXPECT_LT(edge.color.g, 0.2f);
    Play(0.2f);
    EXPECT_LT(edge.color.a, first) << "it fades";
    EXPECT_GT(edge.color.a, 0.0f);
    // Lands while the first glow is still fading, so it has to start the glow afresh and not let
    // the old one run out.
    player_->PlayerDamage(5);
    Frames(1);
    EXPECT_GT(edge.color.a, 0.4f) << "a second hit lights it again";
    Play(Feedback().edgeSeconds);
    EXPECT_EQ(edge.color.a, 0.0f);

    // Paused, the glow holds as the rest of the battle does.
    player_->PlayerDamage(5);
    Frames(1);
    // Taken one frame after the hit, when the glow is strong, so that any fading during the 30
    // paused frames would show.
    const float held = edge.color.a;
    engine::Time::SetPaused(true);
    Frames(30);
    EXPECT_FLOAT_EQ(edge.color.a, held);
    // The clock must run again before the sinking below, as its checks wait for played time.
    engine::Time::SetPaused(false);

    // The sinking glows longer than a hit, while the wreck goes down.
    player_->PlayerDamage(player_->shipHP);
    ASSERT_FALSE(player_->isAlive);
    // By now the glow of an ordinary hit would have ended 0.2 s ago, so whatever is left belongs
    // to the longer sinking glow.
    Play(Feedback().edgeSeconds + 0.2f);
    EXPECT_GT(edge.color.a, 0.1f);
    Play(Feedback().sinkingEdgeSeconds);
    EXPECT_EQ(edge.color.a, 0.0f);
}

TEST_F(HitFeedbackTest, GoldMakesTheCounterBounceAndSettle) {
    Frames(1);
    EXPECT_FLOAT_EQ(GoldCounter().GetTransform().LocalScale().x, 1.0f);
    player_->GetGoldReward(7);
    // The peak may fall on any of the next frames, so the largest scale over 20 of them is kept,
    // starting from the resting value of 1.
    float largest = 1;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        largest = std::max(largest, GoldCounter().GetTransform().LocalScale().x);
    }
    EXPECT_GT(largest, 1.2f);
    Play(Feedback().bounceSeconds);
    EXPECT_FLOAT_EQ(GoldCounter().GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(GoldCounter().FindChild("Number")->GetComponent<engine::Text>()->text, "7");
}

TEST_F(HitFeedbackTest, BarPulsesOnlyWhileTheShipIsNearlySunk) {
    struct Case {
        const char* name;
        float share;
        bool pulses;
    };
    engine::Transform& bar = player_->shipHPSlider->GetTransform();
    for (const Case& c : {Case{"sound", 1.0f, false}, Case{"half", 0.5f, false}, Case{"nearly sunk", 0.2f, true},
                          Case{"mended", 0.9f, false}}) {
        SCOPED_TRACE(c.name);
        const int target = static_cast<int>(static_cast<float>(player_->shipHPMax) * c.share);
        // The cases share one ship and run in order, each starting from what the last one left.
        // With a maximum of 100 the hit points go 100, 50, 20, 90: downward steps are real hits,
        // while upward ones set the field and refresh the bar by hand.
        if (target < player_->shipHP) {
            player_->PlayerDamage(player_->shipHP - target);
        } else {
            player_->shipHP = target;
            player_->RefreshUIHP();
        }
        // Both extremes start outside the expected range, so the first frame replaces them.
        float smallest = 10;
        float largest = 0;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            smallest = std::min(smallest, bar.LocalScale().x);
            largest = std::max(largest, bar.LocalScale().x);
        }
        if (c.pulses) {
            EXPECT_GT(largest, 1.08f);
            EXPECT_LT(smallest, 1.02f);
        } else {
            // Both extremes at exactly 1 mean the bar did not move in any of the 60 frames. For
            // the mended ship the pulse must therefore stop, and the scale return, within a single
            // frame.
            EXPECT_FLOAT_EQ(largest, 1.0f);
            EXPECT_FLOAT_EQ(smallest, 1.0f);
        }
    }
}

TEST_F(HitFeedbackTest, ScriptedHitsLandAsShellsDo) {
    player_->SetEnabled(true);
    Enemy* near = PlaceEnemy({15, 0, 0}, 300);
    Enemy* far = PlaceEnemy({60, 0, 0}, 300);
    driver::ScriptDriver d;
    driver::AddBattleVerbs(d);
    struct Case {
        const char* line;
        bool ok;
    };
    // The refused lines cover a damage of zero, an unknown target and a missing amount.
    for (const Case& c : {Case{"hit enemy 40", true}, Case{"hit player 12", true}, Case{"hit enemy 0", false},
                          Case{"hit boat 5", false}, Case{"hit player", false}}) {
        SCOPED_TRACE(c.line);
        const driver::StepResult r = d.Execute(c.line);
        EXPECT_EQ(r.ok, c.ok) << r.message;
    }
    // Read after the refused lines as well, so 300 - 40 = 260 also shows that none of those did
    // damage.
    EXPECT_EQ(near->shipHP, 260);
    EXPECT_EQ(far->shipHP, 300) << "the nearest enemy takes it";
    EXPECT_EQ(player_->shipHP, player_->shipHPMax - 12);
    EXPECT_GT(near->GetSceneObject().GetComponent<HitFlash>()->Glow(), 0.0f);
    EXPECT_LT(near->GetSceneObject().GetComponent<HitFlash>()->Sparks()->GetTransform().Position().x, 15.0f)
        << "struck on the side facing the player";
}

}  // namespace
