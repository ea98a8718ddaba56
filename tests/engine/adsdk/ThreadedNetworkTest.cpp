// The house network on its own thread, as on desktop: events arrive from
// that thread, the network shuts down cleanly, and a reward handed over
// through an atomic while the main thread polls is paid exactly once. Also
// built under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

#include "AdRecorder.h"
#include "support/WebSkip.h"

namespace adtest {
namespace {

// Long enough for a loaded machine; the tests never measure speed.
bool WaitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

class ThreadedNetwork : public ::testing::Test {
protected:
    void SetUp() override {
        BROADSIDE_SKIP_ON_WEB("the network's own thread (it runs on browser timers there)");
        HouseAdConfig config;
        config.banner.latencySeconds = 0.001;
        config.interstitial.latencySeconds = 0.001;
        config.rewarded.latencySeconds = 0.001;
        config.videoSeconds = 0.002;
        network_ = HouseAdNetwork::Create(config, AdScheduler::Mode::Thread);
        MobileAds::SetNetwork(network_);
    }
    void TearDown() override { MobileAds::SetNetwork(nullptr); }

    bool LineCountReaches(const AdRecorder& recorder, std::size_t count) {
        return WaitFor([&] { return recorder.Lines().size() >= count; });
    }

    std::shared_ptr<HouseAdNetwork> network_;
};

TEST_F(ThreadedNetwork, RaisesEveryEventFromItsOwnThread) {
    AdRecorder events;
    RewardedAd ad("rewarded-unit");
    events.Watch(ad);
    ad.LoadAd(AdRequest::Builder().Build());
    ASSERT_TRUE(WaitFor([&] { return ad.IsLoaded(); }));
    ad.Show();
    ASSERT_TRUE(LineCountReaches(events, 3)) << "loaded, opening, reward";
    ASSERT_TRUE(network_->CloseShowingAd());
    ASSERT_TRUE(LineCountReaches(events, 4));
    EXPECT_EQ(events.Lines(), (Lines{"loaded", "opening", "reward coins", "closed"}));
    for (std::thread::id id : events.Threads()) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, events.Threads().front());
    }
}

TEST_F(ThreadedNetwork, ShutsDownWithRequestsStillPending) {
    HouseAdConfig slow = network_->Config();
    slow.rewarded.latencySeconds = 60.0;
    network_->SetConfig(slow);
    AdRecorder events;
    {
        RewardedAd ad("rewarded-unit");
        events.Watch(ad);
        ad.LoadAd(AdRequest::Builder().Build());
        MobileAds::SetNetwork(nullptr);
        network_.reset();
    }
    EXPECT_TRUE(events.Lines().empty());
}

// A request answered in centuries (set by a test hook, past what the config
// file accepts) neither keeps the thread from the others' answers nor holds
// up the shutdown.
TEST_F(ThreadedNetwork, FarOffAnswerBlocksNeitherOtherAnswersNorShutdown) {
    HouseAdConfig slow = network_->Config();
    slow.banner.latencySeconds = 1e10;
    network_->SetConfig(slow);
    // The ads hold the network too; all of it goes on another thread, so a
    // hung shutdown is reported rather than waited for.
    struct Owners {
        std::shared_ptr<HouseAdNetwork> network;
        BannerView banner{"banner-unit"};
        InterstitialAd ad{"interstitial-unit"};
    };
    auto* owners = new Owners{std::move(network_)};
    owners->banner.LoadAd(AdRequest::Builder().Build());
    owners->ad.LoadAd(AdRequest::Builder().Build());
    EXPECT_TRUE(WaitFor([&] { return owners->ad.IsLoaded(); }));

    MobileAds::SetNetwork(nullptr);
    std::atomic<bool> down{false};
    std::thread shutdown([&down, owners] {
        delete owners;
        down = true;
    });
    const bool finished = WaitFor([&] { return down.load(); });
    if (finished) {
        shutdown.join();
    } else {
        shutdown.detach();
    }
    EXPECT_TRUE(finished);
}

// The last owner of the network lets go of it inside one of its events:
// its thread cannot join itself and must wind down on its own.
TEST_F(ThreadedNetwork, SurvivesBeingDroppedFromItsOwnThread) {
    std::atomic<bool> dropped{false};
    auto ad = std::make_unique<BannerView>("banner-unit");
    ad->OnAdLoaded().Add([&] {
        ad.reset();
        dropped = true;
    });
    MobileAds::SetNetwork(nullptr);
    network_.reset();
    ad->LoadAd(AdRequest::Builder().Build());
    EXPECT_TRUE(WaitFor([&] { return dropped.load(); }));
}

// A stand-in for the game's ad manager: the reward handler stores the
// amount in an atomic mailbox, the closed handler asks for the next video.
class RewardLoop {
public:
    explicit RewardLoop(std::atomic<int>& mailbox) : mailbox_(mailbox) {}

    void Request() {
        auto next = std::make_unique<RewardedAd>("rewarded-unit");
        next->OnUserEarnedReward().Add([this](const Reward& reward) { mailbox_.store(static_cast<int>(reward.amount)); });
        next->OnAdClosed().Add([this] { Request(); });
        next->LoadAd(AdRequest::Builder().Build());
        std::unique_ptr<RewardedAd> old;
        std::lock_guard<std::mutex> lock(mutex_);
        old = std::move(ad_);
        ad_ = std::move(next);
    }

    // Main thread: shows the next video once it has loaded, after taking the
    // previous video's reward out of the mailbox.
    bool ShowWhenLoaded(int& paid) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!ad_ || !ad_->IsLoaded()) return false;
        paid += mailbox_.exchange(0);
        ad_->Show();
        return true;
    }

    void Stop() {
        std::unique_ptr<RewardedAd> last;
        std::lock_guard<std::mutex> lock(mutex_);
        last = std::move(ad_);
    }

private:
    std::atomic<int>& mailbox_;
    std::mutex mutex_;
    std::unique_ptr<RewardedAd> ad_;
};

struct PollCase {
    RewardOrder order;
};

void PrintTo(const PollCase& c, std::ostream* out) { *out << RewardOrderName(c.order); }

class ThreadedRewardPoll : public ThreadedNetwork, public ::testing::WithParamInterface<PollCase> {};

TEST_P(ThreadedRewardPoll, PaysEveryWatchedVideoOnce) {
    network_->SetRewardOrder(GetParam().order);
    constexpr int kVideos = 25;
    std::atomic<int> mailbox{0};
    RewardLoop loop(mailbox);
    loop.Request();
    int paid = 0;
    int shown = 0;
    const bool finished = WaitFor([&] {
        paid += mailbox.exchange(0);
        if (shown < kVideos && loop.ShowWhenLoaded(paid)) ++shown;
        if (network_->Presentation().fullScreen == HouseAdScreen::RewardedVideo) network_->Watch();
        return shown == kVideos && network_->Presentation().fullScreen == HouseAdScreen::None &&
               network_->PendingEvents() <= 1;
    });
    loop.Stop();
    paid += mailbox.exchange(0);
    ASSERT_TRUE(finished);
    EXPECT_EQ(paid, kVideos * 10);
}

INSTANTIATE_TEST_SUITE_P(Orders, ThreadedRewardPoll,
                         ::testing::Values(PollCase{RewardOrder::BeforeClose}, PollCase{RewardOrder::AfterClose}));

}  // namespace
}  // namespace adtest
