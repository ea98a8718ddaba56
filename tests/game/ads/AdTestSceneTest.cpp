// The ad test scene played through the script driver and its ads verbs:
// every button reaches the ad manager, two rewards of 10 show 10 then 20,
// the status line follows the ads, and the play-services score counts.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "app/AdsVerbs.h"
#include "app/ScriptDriver.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/TemAdMobUI.h"
#include "game/ads/TemPlayServicesUI.h"

namespace adstest {
namespace {

// Plays scripts against the shipped AdTest scene, one text line per step, with the fixture's
// pumped ad network and the game clock moving together. Taps go through the buttons to the ad
// manager, and the expect lines read the results back from component fields, the status text and
// the log. Set-up has to finish before the first script: the ads verbs are added to the driver,
// the score is zeroed and the scene is loaded last. The final test skips the driver and builds a
// small faulty scene of its own.
class AdTestScene : public AdsFixture {
protected:
    void SetUp() override {
        // The base set-up goes first because it registers the ad components and installs the
        // network that the scene's ad manager will use.
        AdsFixture::SetUp();
        engine::Resources::SetContentRoot(BROADSIDE_SOURCE_DIR "/content");
        engine::EventSystem::ClearQueue();
        engine::Screen::SetSize(1920, 1080);
        driver::AddAdsVerbs(driver);
        // Counter is static and survives a scene load, so a score left by an earlier test would
        // otherwise show up here.
        TemPlayServicesUI::Counter = 0;
        LoadScene("AdTest");
    }
    void Play(const char* script) {
        driver::StepResult r = driver.Run(script, "AdTest");
        EXPECT_TRUE(r.ok) << r.message;
    }

    // Runs with the same 0.02 s frame as the fixture.
    driver::ScriptDriver driver{kFrame};
};

// Each video pays 10. The panel moves the amount out of the manager, so rewardNumber is back at 0
// once the sum reads 10, and the second video makes 20. No Request is tapped in between: the next
// video is asked for without it.
TEST_F(AdTestScene, TwoRewardsOfTenShowTenThenTwenty) {
    Play(R"(frames 1
ads wait
expect Canvas/AdPanel/Rewards/Sum/Value Text.text 0
tap Canvas/AdPanel/Reward/Show
expect-log 奖励-广告开始展示并铺满设备屏幕时被调用
ads watch
expect Canvas/AdPanel/Rewards/Sum/Value Text.text 10
expect AdManager AddGoogleAdMob.rewardNumber 0
ads wait
tap Canvas/AdPanel/Reward/Show
ads watch
expect Canvas/AdPanel/Rewards/Sum/Value Text.text 20
expect Canvas/AdPanel TemAdMobUI.currentNumber 20
)");
}

// Showing uses an ad up, but a closed interstitial stays waiting until Request is tapped. A
// Destroy straight after a Request also cancels the pending answer, so the later wait leaves it
// waiting. Closing the video early pays nothing, so the sum stays 0.
TEST_F(AdTestScene, ButtonsDriveEveryOperation) {
    Play(R"(frames 1
ads wait
expect Canvas/Status Text.text Banner ready (on screen) | Interstitial ready | Video ready
tap Canvas/AdPanel/Banner/Hide
expect Canvas/Status Text.text Banner ready | Interstitial ready | Video ready
tap Canvas/AdPanel/Banner/Show
expect Canvas/Status Text.text Banner ready (on screen) | Interstitial ready | Video ready
tap Canvas/AdPanel/Banner/Destroy
expect Canvas/Status Text.text Banner waiting | Interstitial ready | Video ready
tap Canvas/AdPanel/Banner/Request
ads wait
expect Canvas/Status Text.text Banner ready (on screen) | Interstitial ready | Video ready
tap Canvas/AdPanel/Interstitial/Show
expect Canvas/Status Text.text Banner ready (on screen) | Interstitial waiting | Video ready | Showing the interstitial
ads close
expect-log 全屏-广告用户点按“关闭”图标或使用“返回”按钮关闭插页式广告时被调用
tap Canvas/AdPanel/Interstitial/Show
expect-log 全屏广告还没准备好
tap Canvas/AdPanel/Interstitial/Request
tap Canvas/AdPanel/Interstitial/Destroy
ads wait
expect Canvas/Status Text.text Banner ready (on screen) | Interstitial waiting | Video ready
tap Canvas/AdPanel/Reward/Request
tap Canvas/AdPanel/Reward/Show
expect-log 奖励广告还没准备好
ads wait
tap Canvas/AdPanel/Reward/Show
frames 1
expect Canvas/Status Text.text Banner ready (on screen) | Interstitial waiting | Video waiting | Video playing, 1 s
ads close
expect Canvas/AdPanel/Rewards/Sum/Value Text.text 0
)");
}

// The text stays at Score until GetScore is tapped, and each tap adds one, so two taps show 2.
TEST_F(AdTestScene, ScoreCountsAndOutlivesTheScene) {
    Play(R"(frames 1
expect Canvas/PlayPanel/Score/Value Text.text Score
tap Canvas/PlayPanel/Ranking
tap Canvas/PlayPanel/Achievement
tap Canvas/PlayPanel/Increment
tap Canvas/PlayPanel/Unlock
expect Canvas/PlayPanel/Score/Value Text.text Score
tap Canvas/PlayPanel/GetScore
tap Canvas/PlayPanel/GetScore
expect Canvas/PlayPanel/Score/Value Text.text 2
ads wait
tap Canvas/AdPanel/Reward/Show
ads watch
expect Canvas/AdPanel TemAdMobUI.currentNumber 10
)");
    // The reload rebuilds the panel with a sum of 0, while the static score carries on from 2 to
    // 3.
    LoadScene("AdTest");
    Play(R"(frames 1
expect Canvas/PlayPanel/Score/Value Text.text Score
expect Canvas/AdPanel TemAdMobUI.currentNumber 0
tap Canvas/PlayPanel/GetScore
expect Canvas/PlayPanel/Score/Value Text.text 3
tap Canvas/PlayPanel/Restart
expect Canvas/PlayPanel/Score/Value Text.text 0
)");
    EXPECT_EQ(TemPlayServicesUI::Counter, 0);
}

// A reward of 2.9 is counted as 2: the fraction is dropped, not rounded.
TEST_F(AdTestScene, NoFillLogsTheNetworksMessage) {
    Play(R"(ads fill off rewarded
tap Canvas/AdPanel/Reward/Request
ads wait
expect-log 奖励-广告加载失败时被调用: No fill
ads fill on
ads reward 2.9
tap Canvas/AdPanel/Reward/Request
ads wait
tap Canvas/AdPanel/Reward/Show
ads watch
expect Canvas/AdPanel/Rewards/Sum/Value Text.text 2
)");
}

TEST_F(AdTestScene, AdsVerbsRefuseWhatTheyCannotDo) {
    struct Case {
        const char* line;
        const char* message;
    };
    for (Case c : {Case{"ads watch", "no rewarded video is showing"},
                   Case{"ads close", "nothing is showing that can be closed now"},
                   Case{"ads fill maybe", "usage: ads"},
                   Case{"ads fill on video", "no ad kind 'video'"},
                   Case{"ads reward lots", "usage: ads"},
                   Case{"ads reward nan", "usage: ads"},
                   Case{"ads reward 1e300", "(AMOUNT from 0 to 1000000)"},
                   Case{"ads", "usage: ads"},
                   Case{"ads wait now", "usage: ads"}}) {
        driver::StepResult r = driver.Execute(c.line);
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << c.line << ": " << r.message;
    }
}

// A panel put together wrongly: a button left unset and no ad manager.
TEST_F(AdsFixture, PanelWithoutItsPartsLogsAndCarriesOn) {
    WriteScene("Broken", R"(<Object name="Canvas"><Canvas/><RectTransform/>
  <Object name="Request"><RectTransform/><Image/><Button/></Object>
  <Object name="Panel"><RectTransform/><TemAdMobUI bannerButton_Request="Canvas/Request"/></Object>
</Object>
)");
    LoadScene("Broken");
    Frames(1, kFrame);
    // Only bannerButton_Request is wired in this scene.
    EXPECT_EQ(log.Count("ad test panel: "), 9) << "eight unset fields, one missing manager";
    EXPECT_TRUE(log.Contains("ad test panel: rewardButton_Show is not set"));
    engine::SceneManager::ActiveScene()->Find("Canvas/Request")->GetComponent<engine::Button>()->Press();
    // One line came from the first frame and one from the press, which must log again instead of
    // using a missing manager.
    EXPECT_EQ(log.Count("ad test panel: no ad manager in this scene"), 2);
}

}  // namespace
}  // namespace adstest
