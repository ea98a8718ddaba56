// The ad manager: one per scene, the three requests and what showing,
// hiding and destroying do, the exact line of every ad event, and the
// reward that reaches the screens through rewardNumber.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/core/Scene.h"

namespace adstest {
namespace {

using engine::ads::Reward;

// Adds nothing to the fixture but a suite name, and is the base for the parameterised suites
// below.
class AdManager : public AdsFixture {};

TEST_F(AdManager, SecondManagerOfASceneStaysIdle) {
    // Asks for two managers in one scene, named AdManager0 and AdManager1; the reference that
    // comes back is to the first.
    AddGoogleAdMob& first = ManagerScene("Ads", 2);
    engine::SceneObject* secondObject = engine::SceneManager::ActiveScene()->Find("AdManager1");
    AddGoogleAdMob* second = secondObject->GetComponent<AddGoogleAdMob>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(&first, engine::SceneManager::ActiveScene()->Find("AdManager0")->GetComponent<AddGoogleAdMob>());
    EXPECT_FALSE(first.IsStandIn());
    EXPECT_TRUE(second->IsStandIn());
    EXPECT_FALSE(second->Enabled());
    EXPECT_TRUE(secondObject->ActiveSelf()) << "only the behaviour stands down, not its object";
    Frames(1, kFrame);
    EXPECT_EQ(log.Count("ads initialised"), 1) << "the SDK is initialised once, by the first";

    // Goes through Instance on purpose: callers that use it must reach the working manager, so the
    // banner appears in the first and the idle one stays empty.
    AddGoogleAdMob::Instance->RequestBannerAD();
    EXPECT_TRUE(first.bannerViewAD);
    EXPECT_FALSE(second->bannerViewAD);
}

TEST_F(AdManager, ManagerOfANewSceneTakesOver) {
    // The request is left unanswered while the next scene loads, so its answer is still under way
    // when its manager goes. The fresh manager must neither inherit the ad nor log its loading.
    ManagerScene("Menu").RequestRewardedAD();
    AddGoogleAdMob& fresh = ManagerScene("Battle");
    EXPECT_NE(AddGoogleAdMob::Instance.Get(), nullptr);
    EXPECT_EQ(AddGoogleAdMob::Instance.Get(), &fresh);
    EXPECT_FALSE(fresh.IsStandIn());
    EXPECT_FALSE(fresh.rewardedAD) << "no ad object is kept across scenes";
    Answer();
    EXPECT_EQ(log.Count("奖励-广告加载完成"), 0) << "the old scene's request ended with it";
}

TEST_F(AdManager, IdsComeFromTheConfigFile) {
    AddGoogleAdMob& ads = ManagerScene();
    EXPECT_EQ(ads.AppID, "ca-app-pub-3940256099942544~3347511713");
    EXPECT_EQ(ads.rewardID, "ca-app-pub-3940256099942544/5224354917");
    ads.RequestBannerAD();
    Answer();
    // The banner's id is checked at the far end, in what the network presents, so the test covers
    // the way from the config file through the request and not just a field.
    EXPECT_EQ(network->Presentation().bannerUnitId, "ca-app-pub-3940256099942544/6300978111");
}

TEST_F(AdManager, BannerRequestedTwiceLeavesOne) {
    AddGoogleAdMob& ads = ManagerScene();
    ads.RequestBannerAD();
    // Keeps the first banner alive past its replacement, so that its state can still be asked
    // after the manager has let go of it.
    std::shared_ptr<engine::ads::BannerView> first = ads.bannerViewAD.Get();
    ads.RequestBannerAD();
    std::shared_ptr<engine::ads::BannerView> second = ads.bannerViewAD.Get();
    ASSERT_NE(first, second);
    Answer();
    EXPECT_FALSE(first->IsLoaded()) << "the first banner was destroyed before the second was made";
    EXPECT_TRUE(second->IsLoaded());
    // Two requests but a single load line: the answer to the destroyed banner never reaches the
    // log.
    EXPECT_EQ(ManagerLines(), Lines{"横幅-广告加载完成"});
    EXPECT_TRUE(network->Presentation().bannerVisible);

    ads.HideBannerAD();
    EXPECT_FALSE(network->Presentation().bannerVisible);
    ads.ShowBannerAD();
    EXPECT_TRUE(network->Presentation().bannerVisible);
    ads.DestroyBannerAD();
    EXPECT_FALSE(network->Presentation().bannerVisible);
    // Destroying leaves the pointer set, so a non-null bannerViewAD does not mean that a banner is
    // on screen.
    EXPECT_EQ(ads.bannerViewAD.Get(), second) << "the field keeps pointing at the destroyed banner";
}

TEST_F(AdManager, ReplacedRewardedAdIsNoLongerAsked) {
    AddGoogleAdMob& ads = ManagerScene();
    ads.RequestRewardedAD();
    Answer();
    std::shared_ptr<engine::ads::RewardedAd> first = ads.rewardedAD.Get();
    ASSERT_TRUE(first->IsLoaded());
    ads.RequestRewardedAD();
    EXPECT_NE(ads.rewardedAD.Get(), first);
    // Gives up the test's own reference, so that the replaced ad is not kept alive by the test
    // while the next steps run.
    first.reset();
    ads.ShowRewardedAD();
    // The first ad had loaded, but asking again replaced it with one that has not. Showing
    // therefore reports "not ready" and does not fall back on the old ad.
    EXPECT_EQ(ManagerLines(), (Lines{"奖励-广告加载完成", "奖励广告还没准备好"}));
    // A frame passes before the screen is checked, because a show takes effect with the next
    // frame; checking at once would prove nothing.
    Frames(1, kFrame);
    EXPECT_EQ(network->Presentation().fullScreen, HouseAdScreen::None);
    Answer();
    ads.ShowRewardedAD();
    Frames(1, kFrame);
    EXPECT_EQ(network->Presentation().fullScreen, HouseAdScreen::RewardedVideo);
}

TEST_F(AdManager, VideoClosedEarlyPaysNothingAndAsksForTheNext) {
    AddGoogleAdMob& ads = ManagerScene();
    ads.RequestRewardedAD();
    Answer();
    std::shared_ptr<engine::ads::RewardedAd> watched = ads.rewardedAD.Get();
    ads.ShowRewardedAD();
    Seconds(0.5);
    // Closes the ad before its reward is due. The call reports whether there was a showing ad to
    // close, so the assertion also confirms that the video was on screen.
    ASSERT_TRUE(network->CloseShowingAd());
    Frames(1, kFrame);
    EXPECT_NE(ads.rewardedAD.Get(), watched) << "the close asked for the next video";
    watched.reset();
    // Shown again straight after the close, while the next video is still loading, which accounts
    // for the "not ready" line before the second load line.
    ads.ShowRewardedAD();
    Seconds(2.0);
    EXPECT_EQ(ads.rewardNumber.load(), 0);
    EXPECT_EQ(ManagerLines(), (Lines{"奖励-广告加载完成", "奖励-广告开始展示并铺满设备屏幕时被调用",
                                     "奖励-广告在用户点按“关闭”图标或使用“返回”按钮关闭激励视频广告时被调用",
                                     "奖励广告还没准备好", "奖励-广告加载完成"}));
    EXPECT_TRUE(ads.rewardedAD.Get()->IsLoaded());
}

struct AmountCase {
    double amount;
    int stored;
};

class RewardAmount : public AdManager, public ::testing::WithParamInterface<AmountCase> {};

// The network reports the amount as a double and rewardNumber holds an int; this pins down the
// conversion between them.
TEST_P(RewardAmount, IsTruncatedTowardZero) {
    HouseAdConfig config = QuickConfig();
    config.rewardAmount = GetParam().amount;
    // The network has to be installed with the amount before the scene is made, so that the
    // manager's requests go to it.
    Install(config);
    AddGoogleAdMob& ads = ManagerScene();
    ads.RequestRewardedAD();
    Answer();
    ads.ShowRewardedAD();
    Frames(1, kFrame);
    ASSERT_TRUE(network->Watch());
    Frames(1, kFrame);
    EXPECT_EQ(ads.rewardNumber.load(), GetParam().stored);
}

// Truncation differs from rounding down for negative amounts: -1.7 becomes -1, not -2. 1e12 does
// not fit an int and stops at 2147483647; a bare cast of such a value is undefined in C++, so the
// conversion needs a range check.
INSTANTIATE_TEST_SUITE_P(Amounts, RewardAmount,
                         ::testing::Values(AmountCase{2.9, 2}, AmountCase{0.5, 0}, AmountCase{10.0, 10},
                                           AmountCase{-1.7, -1}, AmountCase{1e12, 2147483647}));

// Member pointers let one test body serve both kinds of ad. A null request stands for an ad that
// was never asked for, while a set one leaves its answer pending; both must end in the same log
// line.
struct NotReadyCase {
    const char* name;
    void (AddGoogleAdMob::*request)();
    void (AddGoogleAdMob::*show)();
    const char* line;
};

// GoogleTest finds this overload by the parameter's type and prints the name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const NotReadyCase& c, std::ostream* out) { *out << c.name; }

class ShowBeforeLoaded : public AdManager, public ::testing::WithParamInterface<NotReadyCase> {};

TEST_P(ShowBeforeLoaded, LogsAndShowsNothing) {
    AddGoogleAdMob& ads = ManagerScene();
    if (GetParam().request) (ads.*GetParam().request)();
    // Counted after the request, so the comparison below sees what show adds and not the pending
    // load.
    const std::size_t pending = network->PendingEvents();
    (ads.*GetParam().show)();
    EXPECT_EQ(ManagerLines(), Lines{GetParam().line});
    EXPECT_EQ(network->PendingEvents(), pending) << "no request is made";
    Frames(1, kFrame);
    EXPECT_EQ(network->Presentation().fullScreen, HouseAdScreen::None);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShowBeforeLoaded,
    ::testing::Values(NotReadyCase{"InterstitialLoading", &AddGoogleAdMob::RequestInterstitialAD,
                                   &AddGoogleAdMob::ShowInterstitialAD, "全屏广告还没准备好"},
                      NotReadyCase{"InterstitialNeverRequested", nullptr, &AddGoogleAdMob::ShowInterstitialAD,
                                   "全屏广告还没准备好"},
                      NotReadyCase{"RewardedLoading", &AddGoogleAdMob::RequestRewardedAD,
                                   &AddGoogleAdMob::ShowRewardedAD, "奖励广告还没准备好"},
                      NotReadyCase{"RewardedNeverRequested", nullptr, &AddGoogleAdMob::ShowRewardedAD,
                                   "奖励广告还没准备好"}),
    [](const ::testing::TestParamInfo<NotReadyCase>& c) { return std::string(c.param.name); });

TEST_F(AdManager, BannerAndInterstitialOperationsWithoutARequestDoNothing) {
    AddGoogleAdMob& ads = ManagerScene();
    // Lets answers that are already on their way arrive first, so that their log lines are not
    // counted against the calls under test.
    Answer();
    const std::size_t before = log.Lines().size();
    ads.ShowBannerAD();
    ads.HideBannerAD();
    ads.DestroyBannerAD();
    ads.DestroyInterstitialAD();
    Answer();
    // Compares the whole log and not just the manager's lines, so a warning from any other part
    // would fail the test as well.
    EXPECT_EQ(log.Lines().size(), before);
    EXPECT_FALSE(ads.bannerViewAD);
    EXPECT_FALSE(ads.interstitialAD);
    EXPECT_EQ(network->Presentation().fullScreen, HouseAdScreen::None);
    EXPECT_FALSE(network->Presentation().bannerVisible);
}

// Every handler's line, word for word, played through the house network.
TEST_F(AdManager, EveryEventLogsItsLine) {
    HouseAdConfig config = QuickConfig();
    // Every failure gets its own text, so the expected lines at the end also show that each
    // message reached the right handler.
    config.banner.failureMessage = "banner gone";
    config.interstitial.failureMessage = "interstitial gone";
    config.rewarded.failureMessage = "video gone";
    config.showFailureMessage = "player busy";
    Install(config);
    AddGoogleAdMob& ads = ManagerScene();

    ads.RequestBannerAD();
    Answer();
    ASSERT_TRUE(network->ClickBanner());
    Frames(1, kFrame);
    ads.RequestInterstitialAD();
    Answer();
    ads.ShowInterstitialAD();
    Frames(1, kFrame);
    ASSERT_TRUE(network->ClickShowingAd());
    ASSERT_TRUE(network->CloseShowingAd());
    Frames(1, kFrame);
    ads.RequestRewardedAD();
    Answer();
    ads.ShowRewardedAD();
    Frames(1, kFrame);
    ASSERT_TRUE(network->Watch());
    Answer();
    // A single banner click yields three lines: the click, the leaving of the app and the return.
    // The final load line has no request in the test; it is the next video, which the manager asks
    // for when one is closed.
    EXPECT_EQ(ManagerLines(),
              (Lines{"横幅-广告加载完成", "横幅-用户点击了广告", "横幅-用户点击打开其他应用",
                     "横幅-用户查看了广告的目标网址并返回应用的时候", "全屏-广告加载完成",
                     "全屏-广告开始展示并铺满设备屏幕时", "全屏-广告用户点击打开其他应用",
                     "全屏-广告用户点按“关闭”图标或使用“返回”按钮关闭插页式广告时被调用", "奖励-广告加载完成",
                     "奖励-广告开始展示并铺满设备屏幕时被调用", "奖励-广告在用户因观看视频而应获得奖励时被调用",
                     "奖励-广告在用户点按“关闭”图标或使用“返回”按钮关闭激励视频广告时被调用",
                     "奖励-广告加载完成"}));

    // Later comparisons start here, leaving out the lines already checked above.
    const std::size_t mark = log.Lines().size();
    network->SetFill(AdKind::Banner, false);
    network->SetFill(AdKind::Interstitial, false);
    ads.RequestBannerAD();
    ads.RequestInterstitialAD();
    Answer();
    config.failToShow = true;
    network->SetConfig(config);
    // No request is needed first: the video that loaded after the last close is still waiting, and
    // it is the one that fails to show.
    ads.ShowRewardedAD();
    Frames(1, kFrame);
    network->SetFill(AdKind::Rewarded, false);
    ads.RequestRewardedAD();
    Answer();
    EXPECT_EQ(ManagerLines(mark),
              (Lines{"横幅-广告加载失败： banner gone", "全屏-广告加载失败时: interstitial gone",
                     "奖励-广告显示失败时被调用: player busy", "奖励-广告加载失败时被调用: video gone"}));
}

struct OrderCase {
    RewardOrder order;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << engine::ads::RewardOrderName(c.order); }

// Runs the same two videos under each order in which a network may report the reward and the
// close, including one that reports the reward twice.
class RewardOnce : public AdManager, public ::testing::WithParamInterface<OrderCase> {};

// A screen that takes the reward the moment it lands, as one polling on
// the main thread may while the network's thread goes on: a second report
// of the same video would then be paid again.
TEST_P(RewardOnce, EachWatchedVideoPaysOnceWhateverTheOrder) {
    network->SetRewardOrder(GetParam().order);
    AddGoogleAdMob& ads = ManagerScene();
    ads.RequestRewardedAD();
    int paid = 0;
    for (int video = 0; video < 2; ++video) {
        Answer();
        std::shared_ptr<engine::ads::RewardedAd> ad = ads.rewardedAD.Get();
        // exchange takes the amount and leaves 0 in one step, so the same reward cannot be
        // collected twice. The manager must drop a repeated report by itself, since an emptied
        // mailbox no longer shows that this video has been paid.
        ad->OnUserEarnedReward().Add([&](const Reward&) { paid += ads.rewardNumber.exchange(0); });
        ads.ShowRewardedAD();
        Frames(1, kFrame);
        ASSERT_TRUE(network->Watch());
        // Leaves time for a reward that comes after the close, or for a second report, before the
        // next video begins. The next video is the one requested by this close, which is why the
        // loop has no request of its own.
        Seconds(2.0);
    }
    // Picks up anything that reached the mailbox after the handler above had emptied it, so a late
    // second payment would show in the total.
    paid += ads.rewardNumber.exchange(0);
    // Two videos at 10 each. Paying the duplicated report as well would give 40.
    EXPECT_EQ(paid, 20);
    EXPECT_EQ(log.Count("奖励-广告在用户因观看视频而应获得奖励时被调用"), 2);
}

INSTANTIATE_TEST_SUITE_P(Orders, RewardOnce,
                         ::testing::Values(OrderCase{RewardOrder::BeforeClose}, OrderCase{RewardOrder::AfterClose},
                                           OrderCase{RewardOrder::Duplicated}));

// A reward nobody picked up waits in the mailbox until a screen does.
TEST_F(AdManager, UncollectedRewardWaits) {
    AddGoogleAdMob& ads = ManagerScene();
    ads.RequestRewardedAD();
    Answer();
    ads.ShowRewardedAD();
    Frames(1, kFrame);
    ASSERT_TRUE(network->Watch());
    // The close and the request for the next video both fall within this time; neither may reset
    // the stored amount.
    Seconds(3.0);
    EXPECT_EQ(ads.rewardNumber.load(), 10);
}

// Leaving the scene ends its ads: answers still on their way are dropped.
TEST_F(AdManager, LeavingTheSceneSilencesItsAds) {
    AddGoogleAdMob& ads = ManagerScene();
    ads.RequestBannerAD();
    ads.RequestInterstitialAD();
    ads.RequestRewardedAD();
    engine::SceneManager::UnloadAll();
    EXPECT_EQ(AddGoogleAdMob::Instance.Get(), nullptr);
    // Drives the network directly and far ahead, with no scene left to run frames for, so every
    // pending answer comes due.
    network->Pump(100.0);
    EXPECT_TRUE(ManagerLines().empty());
    EXPECT_FALSE(network->Presentation().bannerVisible);
}

// A network that reports the reward after the close, to a scene that is
// left in between: the manager is gone and must not be reached.
TEST_F(AdManager, LateRewardAfterTheSceneIsGoneIsNotHandled) {
    network->SetRewardOrder(RewardOrder::AfterClose);
    AddGoogleAdMob& ads = ManagerScene();
    ads.RequestRewardedAD();
    Answer();
    // Unloads the scene from inside the close event, which with this order comes before the
    // reward. From then on the manager is destroyed, so the "ads" reference must not be used after
    // the pump below.
    ads.rewardedAD.Get()->OnAdClosed().Add([] { engine::SceneManager::UnloadAll(); });
    ads.ShowRewardedAD();
    Frames(1, kFrame);
    ASSERT_TRUE(network->Watch());
    const std::size_t mark = log.Lines().size();
    network->Pump(100.0);
    EXPECT_EQ(engine::SceneManager::ActiveScene(), nullptr);
    // The close line shows that the manager handled the close before the scene went. No reward
    // line follows, so the late report found no handler to call.
    EXPECT_EQ(ManagerLines(mark),
              Lines{"奖励-广告在用户点按“关闭”图标或使用“返回”按钮关闭激励视频广告时被调用"});
}

}  // namespace
}  // namespace adstest
