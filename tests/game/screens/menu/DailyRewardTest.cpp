// The seven-day sign-in across calendar days: when the panel opens, what
// each claim pays and saves, the day-3 and day-7 ships, the allowances a new
// day gives back, and which screen a watched video pays.
#include <fstream>
#include <string>

#include "engine/ui/Button.h"
#include "game/data/SaveWatch.h"
#include "game/screens/StartGameUI.h"
#include "support/FileFaults.h"
#include "support/WebSkip.h"
#include "MenuFixture.h"

namespace {

const std::string kPanel = "SignInCanvas/SignInPanel";
const std::string kDays = "SignInCanvas/SignInPanel/Panel/Days/";
const std::string kOK = "SignInCanvas/SignInPanel/Panel/Buttons/OKButton";
const std::string kAD = "SignInCanvas/SignInPanel/Panel/Buttons/ADButton";

class DailyRewardTest : public MenuFixture {
protected:
    bool Ticked(int day) const { return Object(kDays + "Day" + std::to_string(day) + "/Tick")->ActiveSelf(); }
    bool Marked(int day) const { return Object(kDays + "Day" + std::to_string(day) + "/ClaimNow")->ActiveSelf(); }
    bool Live(const std::string& button) const { return Object(button)->GetComponent<engine::Button>()->interactable; }
    // The save of a first launch again, for cases played one after another.
    static void FreshSave() { std::ofstream(SaveDefaults::FilePath()) << SaveDefaults::Content; }
};

TEST_F(DailyRewardTest, FirstStartOpensDayOneAndOkPaysItsGold) {
    Save("RewardADCounter", "2");
    StartMenu("2027-01-01");
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_TRUE(Marked(1));
    for (int day = 1; day <= 7; ++day) EXPECT_FALSE(Ticked(day)) << day;
    EXPECT_TRUE(Shown(kPanel + "/Panel/Buttons/ADButton"));
    EXPECT_FALSE(Shown("Menu/Canvas/StartButton"));
    EXPECT_EQ(Saved().rewardADCounter, 2) << "no allowance reset before the first claim";
    Play(R"(expect SignInCanvas/SignInPanel/Panel/Days/Day1/Gold Text.text 100
expect SignInCanvas/SignInPanel/Panel/Days/Day7/Gold Text.text 1000
tap SignInCanvas/SignInPanel/Panel/Buttons/OKButton
expect-log OK按钮 - 获取奖励，并关闭Tips
expect-log 签到次数已保存，当前已签到次数为：1
expect-log 签到日期已保存，签到日期为：2027年1月1日
expect Menu/Canvas/GoldBox/Number Text.text 100)");
    EXPECT_TRUE(Ticked(1));
    ShopData saved = Saved();
    EXPECT_EQ(saved.goldCount, 100);
    EXPECT_EQ(saved.signInNumber, 1);
    EXPECT_EQ(saved.signInTimeYear * 10000 + saved.signInTimeMonth * 100 + saved.signInTimeDay, 20270101);
    EXPECT_TRUE(Shown(kPanel)) << "the panel stays for a second";
    Play("wait 1.05");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("Menu/Canvas/StartButton"));
    EXPECT_TRUE(Shown("Menu/Canvas/ADButtonEnter"));
}

TEST_F(DailyRewardTest, SameDayAgainKeepsThePanelClosedAndTheAllowances) {
    SignedIn(1);
    Save("RewardADCounter", "2");
    Save("CurrentDayADWatchCounter", "0");
    StartMenu("2027-01-01");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("Menu/Canvas/StartButton"));
    EXPECT_FALSE(Shown("Menu/Canvas/ADButtonEnter"));
    EXPECT_EQ(Saved().rewardADCounter, 2);
    EXPECT_EQ(Saved().currentDayADWatchCounter, 0);
}

TEST_F(DailyRewardTest, DayThreeOnALaterDayGivesTheShipAndResetsTheAllowances) {
    SignedIn(2);
    Save("RewardADCounter", "0");
    Save("CurrentDayADWatchCounter", "0");
    Save("GoldCount", "70");
    StartMenu("2027-01-05");
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_TRUE(Ticked(1) && Ticked(2) && !Ticked(3));
    EXPECT_TRUE(Marked(3));
    EXPECT_FALSE(Shown(kPanel + "/Panel/Buttons/ADButton"));
    EXPECT_EQ(Saved().rewardADCounter, 5);
    EXPECT_EQ(Saved().currentDayADWatchCounter, 3);
    Play(R"(expect Menu/Canvas/ADTips/Panel/Counter/Number Text.text 0/3
expect Menu/Canvas/ADButtonEnter SceneObject.active true
tap SignInCanvas/SignInPanel/Panel/Buttons/OKButton
expect-log 给与金币奖励
expect TipsGet SceneObject.active true
expect TipsGet/Front/Header/ShipName Text.text Sea Kestrel
expect TipsGet/Front/Footer/RewardOKButton SceneObject.active true
expect TipsGet/Front/Footer/OKButton SceneObject.active false
expect ShopPanel/Front/TopBar/ShipsBox/Value Text.text 2/26
expect-log 签到日期已保存，签到日期为：2027年1月5日)");
    ShopData saved = Saved();
    EXPECT_EQ(saved.goldCount, 70);
    EXPECT_EQ(saved.getShipNumber, 2);
    EXPECT_EQ(saved.shopItemState.at(5), 1);
    EXPECT_EQ(saved.signInNumber, 3);
    Play("wait 1.1\ntap TipsGet/Front/Footer/RewardOKButton\nexpect TipsGet SceneObject.active false");
}

TEST_F(DailyRewardTest, DaySevenWithTheVideoPaysDoubleGoldAndTheShipOnce) {
    SignedIn(6);
    StartMenu("2027-02-01");
    EXPECT_TRUE(Marked(7));
    Play(R"(ads wait
tap SignInCanvas/SignInPanel/Panel/Buttons/ADButton
expect-log 广告按钮 - 播放视频广告 ， 获取2倍奖励，并关闭Tips
ads watch
frames 1
expect SignInCanvas/SignInPanel/Panel/Days/Day7/X2 SceneObject.active true
expect SignInCanvas/SignInPanel/Panel/Days/Day6/X2 SceneObject.active false
expect TipsGet/Front/Header/ShipName Text.text Storm Petrel
wait 1.1)");
    ShopData saved = Saved();
    EXPECT_EQ(saved.goldCount, 2000);
    EXPECT_EQ(saved.getShipNumber, 2);
    EXPECT_EQ(saved.shopItemState.at(9), 1);
    EXPECT_EQ(saved.signInNumber, 7);
    EXPECT_EQ(saved.currentDayADWatchCounter, 3) << "the menu's own videos are untouched";
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(Object("Menu/Canvas/GoldBox/Number")->GetComponent<engine::Text>()->text, "2000");
}

TEST_F(DailyRewardTest, AfterSevenClaimsThePanelNeverOpensByItself) {
    SignedIn(7);
    Save("RewardADCounter", "1");
    for (const char* date : {"2027-01-01", "2027-01-02", "2028-06-30"}) {
        SCOPED_TRACE(date);
        StartMenu(date);
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_TRUE(Shown("Menu/Canvas/StartButton"));
    }
    EXPECT_EQ(Saved().rewardADCounter, 1);
}

// The gift button's "!" is lit only while a reward waits: before today's
// claim, never after it, and never once all seven are taken.
TEST_F(DailyRewardTest, TheGiftBadgeIsLitOnlyWhileARewardWaits) {
    const std::string badge = "Menu/Canvas/ButtonGridUp/GiftButton/Badge";
    struct Case {
        int claims;
        const char* date;
        bool lit;
    };
    for (Case c : {Case{0, "2027-01-01", true}, Case{3, "2027-01-02", true}, Case{3, "2027-01-01", false},
                   Case{7, "2027-01-05", false}}) {
        SCOPED_TRACE(std::to_string(c.claims) + " claims, " + c.date);
        FreshSave();
        if (c.claims > 0) SignedIn(c.claims);
        StartMenu(c.date);
        EXPECT_EQ(Object(badge)->ActiveSelf(), c.lit);
        if (!c.lit) continue;
        Play("tap " + kOK + "\nwait 1.1");
        EXPECT_FALSE(Object(badge)->ActiveSelf()) << "claimed";
        Play("tap Menu/Canvas/ButtonGridUp/GiftButton\ntap " + kOK + "\nframes 2");
        EXPECT_FALSE(Object(badge)->ActiveSelf()) << "the reopened panel has nothing to claim";
    }
}

TEST_F(DailyRewardTest, GiftOnAClaimedDayShowsTheDaysAndPaysNothing) {
    SignedIn(2);
    Save("GoldCount", "10");
    StartMenu("2027-01-01");
    Play(R"(tap Menu/Canvas/ButtonGridUp/GiftButton
expect-log 签到/活动按钮被点击！
expect SignInCanvas/SignInPanel/Panel/ComeBackTomorrow SceneObject.active true
expect SignInCanvas/SignInPanel/Panel/Buttons/ADButton SceneObject.active false)");
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_TRUE(Ticked(1) && Ticked(2) && !Ticked(3));
    for (int day = 1; day <= 7; ++day) EXPECT_FALSE(Marked(day)) << day;
    EXPECT_FALSE(Shown("Menu/Canvas/StartButton"));
    Play("tap SignInCanvas/SignInPanel/Panel/Buttons/OKButton\nframes 2");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("Menu/Canvas/StartButton"));
    EXPECT_EQ(Saved().goldCount, 10);
    EXPECT_EQ(Saved().signInNumber, 2);
}

// The sign-in's video while the menu polls too: double day-1 gold, no menu
// bonus and no menu video counted.
TEST_F(DailyRewardTest, TheSignInVideoPaysOnlyTheSignIn) {
    StartMenu("2027-01-01");
    Play("ads wait\ntap SignInCanvas/SignInPanel/Panel/Buttons/ADButton\nads watch\nwait 1.5");
    EXPECT_EQ(Saved().goldCount, 200);
    EXPECT_EQ(Saved().currentDayADWatchCounter, 3);
    EXPECT_EQ(Saved().signInNumber, 1);
}

// The menu's video while the sign-in panel waits for its claim: the menu's
// 100, and the day stays unclaimed.
TEST_F(DailyRewardTest, TheMenuVideoPaysOnlyTheMenu) {
    StartMenu("2027-01-01");
    Play("ads wait");
    StartGameUI::Instance->ADTipsADButton();
    Play("ads watch\nwait 1.5");
    EXPECT_EQ(Saved().goldCount, 100);
    EXPECT_EQ(Saved().currentDayADWatchCounter, 2);
    EXPECT_EQ(Saved().signInNumber, 0);
    EXPECT_TRUE(Shown(kPanel));
}

// A claim is one write: its gold, its ship with the owned count, the claim
// count and the date reach the save together, so a crash can neither pay a
// day without counting it (and pay it again at the next launch) nor count
// it unpaid.
TEST_F(DailyRewardTest, AClaimIsSavedInOneStep) {
    struct Case {
        int claims;
        const char* date;
        int gold;
        int ship;  // the state the day gives, -1 for none
    };
    for (const Case& c : {Case{0, "2027-01-01", 100, -1}, Case{2, "2027-01-05", 0, 5}, Case{6, "2027-02-01", 1000, 9}}) {
        SCOPED_TRACE(c.claims + 1);
        FreshSave();
        if (c.claims > 0) SignedIn(c.claims);
        StartMenu(c.date);
        SaveWatch watch(SaveDefaults::FilePath());
        Play("tap " + kOK);
        ASSERT_EQ(watch.Snapshots().size(), 1u);
        const ShopData& after = watch.Snapshots()[0];
        EXPECT_EQ(after.goldCount, c.gold);
        EXPECT_EQ(after.signInNumber, c.claims + 1);
        EXPECT_EQ(std::to_string(after.signInTimeYear) + "-0" + std::to_string(after.signInTimeMonth) + "-0" +
                      std::to_string(after.signInTimeDay),
                  c.date);
        EXPECT_EQ(after.getShipNumber, c.ship >= 0 ? 2 : 1);
        if (c.ship >= 0) {
            EXPECT_EQ(after.shopItemState.at(static_cast<std::size_t>(c.ship)), 1);
        }
        Play("wait 1.1");
    }
}

// Once a claim has started nothing else claims until the panel has closed:
// the OK, tapped or pressed by the back button during the second after a
// doubled claim, does not take the next day too.
TEST_F(DailyRewardTest, AClaimLeavesBothButtonsInertUntilThePanelCloses) {
    for (const std::string& press : {"tap " + kOK, std::string("back")}) {
        SCOPED_TRACE(press);
        FreshSave();
        StartMenu("2027-01-01");
        Play("ads wait\ntap " + kAD + "\nads watch");
        EXPECT_FALSE(Live(kOK));
        EXPECT_FALSE(Live(kAD));
        Play(press + "\nwait 1.1");
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_EQ(Saved().goldCount, 200);
        EXPECT_EQ(Saved().signInNumber, 1);
        EXPECT_FALSE(Ticked(2));
    }
}

// A video the sign-in asked for that pays only once its claim is made (the
// player took the day with OK meanwhile) is not lost: the harbour credits it
// as its own video's 100 gold, without using one of the day's menu videos.
TEST_F(DailyRewardTest, ASignInVideoThatPaysAfterTheClaimIsCreditedInTheHarbour) {
    StartMenu("2027-01-01");
    Play("ads wait\ntap " + kAD + "\ntap " + kOK + "\nwait 1.1");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(Saved().goldCount, 100);
    Play("ads watch\nframes 2");
    EXPECT_EQ(Saved().goldCount, 200);
    EXPECT_EQ(Saved().signInNumber, 1);
    EXPECT_EQ(Saved().currentDayADWatchCounter, 3);
    EXPECT_EQ(Object("Menu/Canvas/GoldBox/Number")->GetComponent<engine::Text>()->text, "200");
    EXPECT_TRUE(log.Contains("its 100 gold are credited here"));
}

// A claim that cannot be saved (a full device) gives nothing: the panel
// stays open on the same day with both buttons usable and a note says so.
// A video watched for it still doubles the claim made once there is room.
TEST_F(DailyRewardTest, AClaimThatCannotBeSavedLeavesTheDayToClaim) {
    BROADSIDE_SKIP_ON_WEB("process limits");
    for (bool video : {false, true}) {
        SCOPED_TRACE(video ? "video" : "OK");
        FreshSave();
        StartMenu("2027-01-01");
        if (video) Play("ads wait\ntap " + kAD);
        {
            testing_support::FullDisk full;
            ASSERT_TRUE(full.Active());
            Play(video ? "ads watch" : "tap " + kOK);
        }
        Play("wait 1.1");
        EXPECT_TRUE(Shown("TipsNotSaved/Panel"));
        EXPECT_TRUE(Shown(kPanel));
        EXPECT_TRUE(Marked(1));
        EXPECT_FALSE(Ticked(1));
        EXPECT_TRUE(Live(kOK));
        EXPECT_TRUE(Live(kAD));
        EXPECT_EQ(Saved().goldCount, 0);
        EXPECT_EQ(Saved().signInNumber, 0);
        EXPECT_EQ(Object("Menu/Canvas/GoldBox/Number")->GetComponent<engine::Text>()->text, "0");

        Play("tap TipsNotSaved/Panel/Card/OKButton\ntap " + kOK + "\nwait 1.1");
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_EQ(Saved().goldCount, video ? 200 : 100);
        EXPECT_EQ(Saved().signInNumber, 1);
    }
}

}  // namespace
