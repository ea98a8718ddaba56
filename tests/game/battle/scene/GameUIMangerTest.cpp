// The battle HUD and result screen against the save file and the ad
// manager: best score, double-gold offer, interstitial count, gold credit,
// floating labels and the result's ship model.
#include <gtest/gtest.h>

#include <memory>

#include "app/AdsVerbs.h"
#include "app/ScriptDriver.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/scene/HudFixture.h"

namespace hudtest {
namespace {

// Prepares a save, starts a battle, gives the run some gold and opens the result screen, then
// compares the texts on screen, the log and the save read back. Values the HUD works from are
// saved before Battle() is called, because it already acts on some of them at the start. Tables of
// cases cover the best score, the double-gold offer, the buttons that leave and the ship model;
// the single tests follow sequences over several battles or the life of the gold labels.
class GameUIMangerTest : public HudFixture {};

// One run against a saved best. Only a strictly higher score is a record: 40 against 40 changes
// nothing, 41 against 40 shows and saves 41, and a first run with 0 gold is no record either.
struct BestCase {
    int savedBest;
    int runGold;
    bool newRecord;
    const char* bestShown;
    int bestSaved;
};

class BestScore : public HudFixture, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestScore, IsBeatenOnlyByMoreGold) {
    const BestCase c = GetParam();
    SetSave("HightCount", c.savedBest);
    GameUIManger& hud = Battle();
    hud.ShowGameGoldNumber(c.runGold);
    hud.ShowResultUI();
    EXPECT_TRUE(Active(kResult));
    EXPECT_EQ(TextOf(kGold), std::to_string(c.runGold));
    EXPECT_EQ(Active(kNewRecord), c.newRecord);
    EXPECT_EQ(TextOf(kBest), c.bestShown);
    EXPECT_EQ(Saved().hightCount, c.bestSaved);
}

INSTANTIATE_TEST_SUITE_P(Runs, BestScore,
                         ::testing::Values(BestCase{0, 0, false, "0", 0}, BestCase{40, 40, false, "40", 40},
                                           BestCase{40, 41, true, "41", 41}, BestCase{50, 10, false, "50", 50}));

struct OfferCase {
    int rewardADCounter;
    bool shown;
};

class DoubleGoldOffer : public HudFixture, public ::testing::WithParamInterface<OfferCase> {};

// The offer must agree with the counter twice, when the battle starts and again when the result
// opens, as the result screen could otherwise bring back a button hidden earlier.
TEST_P(DoubleGoldOffer, FollowsTheSavedCounter) {
    SetSave("RewardADCounter", GetParam().rewardADCounter);
    GameUIManger& hud = Battle();
    EXPECT_EQ(Active(kAdButton), GetParam().shown) << "at the start";
    hud.ShowResultUI();
    EXPECT_EQ(Active(kAdButton), GetParam().shown) << "on the result screen";
}

// The values sit on both edges of the range that shows the offer: 1 and 10 show it, while 0 and 11
// do not.
INSTANTIATE_TEST_SUITE_P(Counters, DoubleGoldOffer,
                         ::testing::Values(OfferCase{-1, false}, OfferCase{0, false}, OfferCase{1, true},
                                           OfferCase{10, true}, OfferCase{11, false}));

struct RewardCase {
    bool watched;
    const char* goldShown;
    int goldCredited;
};

class DoubleGold : public HudFixture, public ::testing::WithParamInterface<RewardCase> {};

// With 40 gold, a watched video shows and credits 80 while the saved best stays 40; closing the
// video early leaves both gold figures at 40.
TEST_P(DoubleGold, DoublesTheCreditNotTheBest) {
    driver::ScriptDriver d(kFrame);
    driver::AddAdsVerbs(d);
    GameUIManger& hud = Battle();
    ASSERT_TRUE(d.Execute("ads wait").ok);
    hud.ShowGameGoldNumber(40);
    hud.ShowResultUI();
    hud.ADButton();
    EXPECT_FALSE(Active(kAdButton)) << "one offer per result screen";
    // Read before the video is watched or closed, so the spent offer must already be in the save
    // by then.
    EXPECT_EQ(Saved().rewardADCounter, 4) << "the press spends the offer, watched or not";
    ASSERT_TRUE(d.Execute(GetParam().watched ? "ads watch" : "ads close").ok);
    d.RunFrames(2);
    EXPECT_EQ(TextOf(kGold), GetParam().goldShown);
    EXPECT_EQ(Saved().hightCount, 40);
    // The gold is credited on leaving, so the save is compared only after this press.
    hud.RestarButton();
    EXPECT_EQ(Saved().goldCount, GetParam().goldCredited);
}

INSTANTIATE_TEST_SUITE_P(Videos, DoubleGold,
                         ::testing::Values(RewardCase{true, "80", 80}, RewardCase{false, "40", 40}));

enum class Leave { Restart, Home, Share };

// The credit is what both presses add together, not each of them: Restart and Home take the save
// from 100 to 125, and Share leaves it at 100 because it does not end the battle.
struct LeaveCase {
    Leave button;
    int creditPerPress;
    const char* line;
};

class Leaving : public HudFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Leaving, CreditsTheRunsGoldOnceWhateverThePresses) {
    SetSave("GoldCount", 100);
    GameUIManger& hud = Battle();
    hud.ShowGameGoldNumber(25);
    hud.ShowResultUI();
    // No frame runs between the two calls, so the second reaches the same HUD before the scene can
    // change.
    for (int press = 0; press < 2; ++press) {
        switch (GetParam().button) {
            case Leave::Restart: hud.RestarButton(); break;
            case Leave::Home: hud.HomeButton(); break;
            case Leave::Share: hud.EvaluateButton(); break;
        }
    }
    EXPECT_EQ(Saved().goldCount, 100 + GetParam().creditPerPress);
    // Both presses are logged though the gold moves once, which shows that the second press did
    // arrive and was not simply lost.
    EXPECT_EQ(LinesWith(GetParam().line), 2);
}

INSTANTIATE_TEST_SUITE_P(Buttons, Leaving,
                         ::testing::Values(LeaveCase{Leave::Restart, 25, "重新开始按钮被点击！"},
                                           LeaveCase{Leave::Home, 25, "首页按钮被点击！"},
                                           LeaveCase{Leave::Share, 0, "分享按钮被点击！"}));

// Two presses before the next frame: two clicks a script or the page
// delivers between frames, or two taps that reach the event system in the
// same frame. The second press must still find the result screen, the run's
// gold goes to the save once, and the battle is left once.
enum class Delivery { PressesBetweenFrames, TapsInOneFrame };

struct TwoPressCase {
    Leave button;
    Delivery delivery;
    const char* nextScene;
    const char* line;
};

class TwoPresses : public HudFixture, public ::testing::WithParamInterface<TwoPressCase> {};

TEST_P(TwoPresses, LeaveTheBattleOnceAndCreditTheGoldOnce) {
    const TwoPressCase c = GetParam();
    SetSave("GoldCount", 100);
    GameUIManger& hud = Battle();
    hud.ShowGameGoldNumber(25);
    hud.ShowResultUI();
    // These handles turn false when their objects are destroyed, so the test can ask whether the
    // screen still stands without touching freed memory.
    const engine::Ref<GameUIManger> shown = &hud;
    const engine::Ref<engine::Button> button = c.button == Leave::Restart ? hud.restarButton : hud.hoemeButton;
    ASSERT_TRUE(button);
    // A weak pointer watches the load without keeping it alive; had the test held a shared one,
    // the expiry check at the end could not succeed.
    const std::weak_ptr<engine::AsyncOperation> loadingScreen = hud.async;
    ASSERT_FALSE(loadingScreen.expired());

    for (int press = 1; press <= 2; ++press) {
        ASSERT_TRUE(shown && button) << "the result screen was torn down under press " << press;
        if (c.delivery == Delivery::PressesBetweenFrames) {
            button->Press();
        } else {
            float x = 0, y = 0;
            // The point is worked out again for each tap, and the press and release both land on
            // it, which makes a click. No frame runs until both taps are fed.
            ASSERT_TRUE(driver::ScriptDriver::ScreenPointOf(button->GetSceneObject(), x, y));
            engine::EventSystem::Feed({0, engine::PointerAction::Down, {x, y}});
            engine::EventSystem::Feed({0, engine::PointerAction::Up, {x, y}});
        }
    }
    // Runs until the old HUD is destroyed, with 50 frames as the limit, so a battle that is never
    // left fails the next check and does not hang.
    for (int i = 0; i < 50 && shown; ++i) Frames(1, kFrame);
    EXPECT_FALSE(shown) << "the battle was never left";
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.nextScene);
    Frames(2, kFrame);
    EXPECT_EQ(LinesWith(c.line), 2);
    // 100 saved plus 25 once; crediting both presses would give 150.
    EXPECT_EQ(Saved().goldCount, 125);
    EXPECT_TRUE(loadingScreen.expired()) << "the left battle's held load of the loading screen is still kept";
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, TwoPresses,
    ::testing::Values(TwoPressCase{Leave::Restart, Delivery::PressesBetweenFrames, "GameLevel_00", "重新开始按钮被点击！"},
                      TwoPressCase{Leave::Restart, Delivery::TapsInOneFrame, "GameLevel_00", "重新开始按钮被点击！"},
                      TwoPressCase{Leave::Home, Delivery::PressesBetweenFrames, "PublicLoading", "首页按钮被点击！"},
                      TwoPressCase{Leave::Home, Delivery::TapsInOneFrame, "PublicLoading", "首页按钮被点击！"}));

TEST_F(GameUIMangerTest, RestartPlaysAFreshBattleAndHomeGoesThroughTheLoadingScene) {
    GameUIManger* first = &Battle();
    // A handle, not the address: the fresh HUD may be made where the old was.
    const engine::Ref<GameUIManger> firstHud = first;
    first->ShowGameGoldNumber(7);
    first->RestarButton();
    Frames(1, kFrame);
    // The restarted battle has the same scene name as the old one, so this cannot prove a change
    // by itself; the dead handle checked below does.
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "GameLevel_00");
    Frames(1, kFrame);
    GameUIManger& second = *GameUIManger::Instance.Get();
    EXPECT_FALSE(firstHud) << "the old battle's HUD is gone";
    EXPECT_EQ(second.getGoldNumber, 0);
    EXPECT_EQ(TextOf(kCounter), "0");

    second.HomeButton();
    for (int i = 0; i < 50 && engine::SceneManager::ActiveSceneName() != "PublicLoading"; ++i) Frames(1, kFrame);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "PublicLoading");
    EXPECT_EQ(engine::PlayerPrefs::GetString("NextSceneName"), "GameStart");
}

// The saved counter runs 1, 2, 0, 1: the third result screen wraps it to 0 and brings the ad. The
// second list counts log lines so far, not per run, so the fourth entry stays at 1 when no further
// ad appears.
TEST_F(GameUIMangerTest, InterstitialComesOnEveryThirdResultScreen) {
    driver::ScriptDriver d(kFrame);
    driver::AddAdsVerbs(d);
    std::vector<int> counters;
    std::vector<int> shown;
    for (int run = 0; run < 4; ++run) {
        GameUIManger& hud = Battle();
        ASSERT_TRUE(d.Execute("ads wait").ok);
        hud.ShowResultUI();
        d.RunFrames(2);
        counters.push_back(Saved().interstitialADCounter);
        // The score shows for a moment before the ad covers it.
        d.RunFrames(static_cast<int>(hud.interstitialDelay / kFrame) + 2);
        shown.push_back(LinesWith(kInterstitialShown));
        if (run == 2) {
            // Only the third run has an ad up, and it is closed so that it does not stay over the
            // next battle.
            EXPECT_TRUE(d.Execute("ads close").ok) << "the interstitial is on screen";
        }
    }
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1}));
}

TEST_F(GameUIMangerTest, GoldLabelsRiseAboveTheCentreAndGoBackToTheirPool) {
    GameUIManger& hud = Battle();
    engine::SceneObject* root = Find("GameRoot");
    ASSERT_NE(root, nullptr);
    // Nothing else sits under GameRoot at this point, so its child count is the number of pooled
    // labels.
    EXPECT_EQ(root->GetTransform().ChildCount(), 10u) << "labels made in advance";

    CollectGold(hud, 15);
    CollectGold(hud, 20);
    EXPECT_EQ(TextOf(kCounter), "35");
    engine::Transform* canvas = &Find("GameUICanvas")->GetTransform();
    std::vector<std::string> labels;
    // Shown labels hang under the canvas among its other children, so they are picked out by their
    // clone name. Their order is the order of collection, hence +15 before +20.
    for (engine::Transform* child : canvas->Children()) {
        if (child->Owner().Name() != "UI_GetGoldNumber(Clone)") continue;
        engine::SceneObject* number = child->Owner().FindChild("HorizontalLayoutGroup/Number");
        labels.push_back(number->GetComponent<engine::Text>()->text);
        EXPECT_EQ(child->Owner().GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vec2{0, 150}));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"+15", "+20"}));

    // The newest label is the canvas's last child. Its animation length is read while it plays, so
    // the wait below follows the clip and needs no fixed number.
    const float length = Find("GameUICanvas")
                             ->GetTransform()
                             .Children()
                             .back()
                             ->Owner()
                             .FindChild("HorizontalLayoutGroup")
                             ->GetComponent<engine::Animator>()
                             ->GetCurrentStateLength();
    Seconds(length);
    int free = 0;
    for (engine::Transform* child : root->GetTransform().Children()) free += child->Owner().ActiveSelf() ? 0 : 1;
    // Both labels must be back under the root: fewer than 10 would mean one is still out, more
    // that the pool had to grow.
    EXPECT_EQ(root->GetTransform().ChildCount(), 10u) << "no label was made on demand";
    EXPECT_EQ(free, 10);
}

struct ModelCase {
    const char* playerPath;  // empty: the key is missing
    const char* clone;
    bool logged;
};

class ResultModel : public HudFixture, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(ResultModel, ShowsTheChosenShipOrTheFirst) {
    // An empty path stands for a player who never chose a ship, so the key is deleted and not
    // stored as an empty string.
    if (*GetParam().playerPath) {
        engine::PlayerPrefs::SetString("PlayerPath", GetParam().playerPath);
    } else {
        engine::PlayerPrefs::DeleteKey("PlayerPath");
    }
    Battle();
    engine::SceneObject* slot = Find("GameUICanvas/ResultUI/ShipSlot");
    // Exactly one model may sit in the slot, even when the chosen path fails and the first ship
    // takes its place.
    ASSERT_EQ(slot->GetTransform().ChildCount(), 1u);
    engine::SceneObject& model = slot->GetTransform().GetChild(0)->Owner();
    EXPECT_EQ(model.Name(), GetParam().clone);
    EXPECT_EQ(model.GetTransform().GetChild(0)->LocalPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(LinesWith("hud: no ship model for PlayerPath") == 1, GetParam().logged);
}

// A known path shows its own ship and logs nothing. A missing key and a path without a model both
// fall back to ShipModel_00, with one line in the log.
INSTANTIATE_TEST_SUITE_P(Paths, ResultModel,
                         ::testing::Values(ModelCase{"ShopShip/ShipModel_03", "ShipModel_03(Clone)", false},
                                           ModelCase{"", "ShipModel_00(Clone)", true},
                                           ModelCase{"ShopShip/ShipModel_77", "ShipModel_00(Clone)", true}));

}  // namespace
}  // namespace hudtest
