// Rewarded videos: the countdown, closing early, the reward's amount and
// the orders in which real networks deliver reward and close.
#include <gtest/gtest.h>

#include "AdRecorder.h"
#include "engine/core/Log.h"

namespace adtest {
namespace {

// Tests call Configure first if they need other settings, then ShowLoaded. The other way round
// would install a new network under an ad that is already showing.
class Rewarded : public PumpedNetwork {
protected:
    void Configure(RewardOrder order, bool canCloseEarly = true, double amount = 10.0) {
        HouseAdConfig config = QuickConfig();
        config.rewardOrder = order;
        config.canCloseEarly = canCloseEarly;
        config.rewardAmount = amount;
        config.rewardType = "coins";
        Install(config);
    }
    // Watches the ad after loading it, so recorded lines start with the outcome of Show. The
    // caller must keep the returned pointer, since dropping it destroys the ad in the middle of
    // its video.
    std::unique_ptr<RewardedAd> ShowLoaded() {
        auto ad = std::make_unique<RewardedAd>("rewarded-unit");
        LoadNow(*ad);
        events_.Watch(*ad);
        ad->Show();
        Advance(0.0);
        return ad;
    }
};

TEST_F(Rewarded, ShowBeforeLoadedDoesNothing) {
    engine::LogCapture log;
    RewardedAd ad("rewarded-unit");
    events_.Watch(ad);
    ad.LoadAd(AdRequest::Builder().Build());
    EXPECT_FALSE(ad.IsLoaded());
    // The load is still on its way. Show is dropped, not postponed: when the answer comes at 1.5
    // the only line is "loaded", with no "opening" after it.
    ad.Show();
    Advance(0.0);
    EXPECT_TRUE(events_.Lines().empty());
    EXPECT_EQ(network_->Presentation().fullScreen, HouseAdScreen::None);
    EXPECT_TRUE(log.Contains("rewarded ad is not loaded"));
    Advance(2.0);
    EXPECT_EQ(events_.Lines(), Lines{"loaded"}) << "the pending load still completes";
}

TEST_F(Rewarded, CountdownRunsThenPaysTheConfiguredDouble) {
    // A fractional amount shows that the reward stays a double all the way; passing through an
    // integer would turn 2.9 into 2.
    Configure(RewardOrder::BeforeClose, false, 2.9);
    auto ad = ShowLoaded();
    EXPECT_FALSE(ad->IsLoaded()) << "a shown video is used up";
    HouseAdPresentation view = network_->Presentation();
    EXPECT_EQ(view.fullScreen, HouseAdScreen::RewardedVideo);
    EXPECT_DOUBLE_EQ(view.videoRemaining, 5.0);
    EXPECT_FALSE(view.closeButtonShown);

    Advance(2.0);
    EXPECT_DOUBLE_EQ(network_->Presentation().videoRemaining, 3.0);
    EXPECT_FALSE(network_->CloseShowingAd()) << "no close button before the countdown ends";
    // Brings the video to 4.99 of its 5 seconds, where no reward may have been paid. The next 0.01
    // ends the countdown.
    Advance(2.99);
    EXPECT_EQ(events_.Lines(), Lines{"opening"});

    Advance(0.01);
    view = network_->Presentation();
    EXPECT_TRUE(view.videoFinished);
    EXPECT_TRUE(view.closeButtonShown);
    EXPECT_DOUBLE_EQ(view.videoRemaining, 0.0);
    // The reward arrives in the pump that ends the countdown, while the video is still on screen
    // waiting to be closed.
    EXPECT_EQ(events_.Lines(), (Lines{"opening", "reward coins"}));
    EXPECT_EQ(events_.rewardAmounts, std::vector<double>{2.9});

    EXPECT_TRUE(network_->CloseShowingAd());
    Advance(0.0);
    EXPECT_EQ(events_.Lines(), (Lines{"opening", "reward coins", "closed"}));
    EXPECT_EQ(network_->Presentation().fullScreen, HouseAdScreen::None);
}

// The order the network is set to and the seconds of the 5-second video that pass before it is
// closed.
struct EarlyClose {
    RewardOrder order;
    double closeAfter;
};

void PrintTo(const EarlyClose& c, std::ostream* out) {
    *out << RewardOrderName(c.order) << " after " << c.closeAfter << "s";
}

class RewardedEarlyClose : public Rewarded, public ::testing::WithParamInterface<EarlyClose> {};

// Whatever the order the network would use, a video closed before its end
// pays nothing, not even later.
TEST_P(RewardedEarlyClose, PaysNothing) {
    Configure(GetParam().order, true);
    auto ad = ShowLoaded();
    EXPECT_TRUE(network_->Presentation().closeButtonShown);
    Advance(GetParam().closeAfter);
    EXPECT_TRUE(network_->CloseShowingAd());
    // Runs well past the moment the countdown would have ended, so a timer left over from the
    // closed video would show up as a reward.
    Advance(20.0);
    EXPECT_EQ(events_.Lines(), (Lines{"opening", "closed"}));
    EXPECT_TRUE(events_.rewardAmounts.empty());
}

// The times are the very start, just before the end at 4.99, and the middle.
INSTANTIATE_TEST_SUITE_P(Orders, RewardedEarlyClose,
                         ::testing::Values(EarlyClose{RewardOrder::BeforeClose, 0.0},
                                           EarlyClose{RewardOrder::AfterClose, 4.99},
                                           EarlyClose{RewardOrder::Duplicated, 2.5}));

// Both lists count from the start of the showing, so afterClose repeats the lines of atVideoEnd
// and adds what closing brings.
struct OrderCase {
    RewardOrder order;
    Lines atVideoEnd;
    Lines afterClose;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << RewardOrderName(c.order); }

class RewardedOrder : public Rewarded, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RewardedOrder, DeliversRewardAndCloseInTheConfiguredOrder) {
    Configure(GetParam().order);
    auto ad = ShowLoaded();
    // Exactly the length of the video: the countdown has ended, but nobody has closed the ad yet.
    Advance(5.0);
    EXPECT_EQ(events_.Lines(), GetParam().atVideoEnd);
    ASSERT_TRUE(network_->CloseShowingAd());
    Advance(0.0);
    EXPECT_EQ(events_.Lines(), GetParam().afterClose);
}

// BeforeClose pays when the countdown ends. AfterClose holds the reward back until "closed" has
// been raised. Duplicated pays at the end of the countdown and once more on closing, ahead of
// "closed".
INSTANTIATE_TEST_SUITE_P(
    Orders, RewardedOrder,
    ::testing::Values(OrderCase{RewardOrder::BeforeClose, {"opening", "reward coins"},
                                {"opening", "reward coins", "closed"}},
                      OrderCase{RewardOrder::AfterClose, {"opening"}, {"opening", "closed", "reward coins"}},
                      OrderCase{RewardOrder::Duplicated, {"opening", "reward coins"},
                                {"opening", "reward coins", "reward coins", "closed"}}));

// The script verb: run the video to its reward and close it, well before
// the countdown would have ended.
TEST_F(Rewarded, WatchFinishesAndCloses) {
    auto ad = ShowLoaded();
    EXPECT_TRUE(network_->Watch());
    Advance(0.0);
    EXPECT_EQ(events_.Lines(), (Lines{"opening", "reward coins", "closed"}));
    // Passes the 5 seconds at which the countdown would have run out by itself. Afterwards no
    // video is on screen, so Watch returns false.
    Advance(10.0);
    EXPECT_EQ(events_.rewardAmounts.size(), 1u) << "the countdown's own end pays no second time";
    EXPECT_FALSE(network_->Watch());
}

TEST_F(Rewarded, FailsToShowWithTheNetworksMessage) {
    HouseAdConfig config = QuickConfig();
    config.failToShow = true;
    config.showFailureMessage = "Video player busy";
    Install(config);
    // Loading still succeeds with failToShow set; only the showing fails. That attempt uses the
    // video up, so the ad is no longer loaded.
    auto ad = ShowLoaded();
    EXPECT_EQ(events_.Lines(), Lines{"show failed: Video player busy"});
    EXPECT_EQ(network_->Presentation().fullScreen, HouseAdScreen::None);
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(Rewarded, FailsToShowOverAnotherFullScreenAd) {
    InterstitialAd interstitial("interstitial-unit");
    LoadNow(interstitial);
    interstitial.Show();
    // The interstitial is not watched, so the only line comes from the refused video. Unlike a
    // failure set by failToShow, this refusal leaves the video loaded for a later try.
    auto ad = ShowLoaded();
    EXPECT_EQ(events_.Lines(), Lines{"show failed: Another ad is already showing"});
    EXPECT_EQ(network_->Presentation().fullScreen, HouseAdScreen::Interstitial);
    EXPECT_TRUE(ad->IsLoaded()) << "a video that could not be shown stays ready";
}

// How many reward events the watched video must deliver in total under the given order.
struct ReplaceCase {
    RewardOrder order;
    std::size_t rewards;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) { *out << RewardOrderName(c.order); }

class RewardedReplaced : public Rewarded, public ::testing::WithParamInterface<ReplaceCase> {};

// The game's manager asks for the next video from the close handler and
// drops the old ad there. The SDK must take both from inside an event, and
// the watched video's reward must still arrive, in every order.
TEST_P(RewardedReplaced, CloseHandlerMayReplaceItsOwnAd) {
    Configure(GetParam().order);
    // ShowLoaded does not fit here: the close handler must be added before Show, and it replaces
    // this very variable.
    auto ad = std::make_unique<RewardedAd>("rewarded-unit");
    LoadNow(*ad);
    events_.Watch(*ad);
    AdRecorder next;
    // The assignment destroys the old ad while its own closed event is being raised. The
    // recorder's handler was added first, so it has already run by then.
    ad->OnAdClosed().Add([&] {
        ad = std::make_unique<RewardedAd>("rewarded-unit");
        next.Watch(*ad);
        ad->LoadAd(AdRequest::Builder().Build());
    });
    ad->Show();
    Advance(0.0);
    ASSERT_TRUE(network_->Watch());
    Advance(0.0);
    // Only the old ad's handlers write to events_. With AfterClose the reward follows "closed", so
    // it must reach them although the ad object is already gone.
    EXPECT_EQ(events_.rewardAmounts.size(), GetParam().rewards);
    EXPECT_FALSE(ad->IsLoaded());
    // The replacement was requested during the pump above, so its answer is due one rewarded
    // latency later, at 1.5.
    Advance(1.5);
    EXPECT_EQ(next.Lines(), Lines{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(Orders, RewardedReplaced,
                         ::testing::Values(ReplaceCase{RewardOrder::BeforeClose, 1},
                                           ReplaceCase{RewardOrder::AfterClose, 1},
                                           ReplaceCase{RewardOrder::Duplicated, 2}));

// A video destroyed while it plays leaves the screen and pays nothing.
TEST_F(Rewarded, DestroyWhileShowingEndsIt) {
    auto ad = ShowLoaded();
    Advance(1.0);
    // Takes the video off the screen at once, without a pump. Later there is neither a reward nor
    // a "closed", though the clock runs past the end of the countdown.
    ad->Destroy();
    EXPECT_EQ(network_->Presentation().fullScreen, HouseAdScreen::None);
    Advance(10.0);
    EXPECT_FALSE(network_->CloseShowingAd());
    EXPECT_EQ(events_.Lines(), Lines{"opening"});
}

}  // namespace
}  // namespace adtest
