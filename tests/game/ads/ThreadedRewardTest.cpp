// The manager on the house network's own thread, as on desktop: rewards and
// the next video's request arrive from that thread while the main thread
// runs frames, polls rewardNumber and shows videos. Also built under
// ThreadSanitizer (ctest -L tsan).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/adsdk/HouseAdNetwork.h"
#include "engine/adsdk/MobileAds.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AddGoogleAdMob.h"
#include "game/ads/AdsComponents.h"
#include "support/EngineFixture.h"
#include "support/WebSkip.h"

namespace {

using engine::ads::HouseAdNetwork;
using engine::ads::HouseAdScreen;
using engine::ads::RewardOrder;

// A screen that pays whatever reward is waiting, once a frame.
class RewardPoller : public engine::Behaviour {
public:
    void Update() override {
        if (AddGoogleAdMob* ads = AddGoogleAdMob::Instance.Get()) paid += ads->rewardNumber.exchange(0);
    }
    int paid = 0;
};

struct OrderCase {
    RewardOrder order;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << engine::ads::RewardOrderName(c.order); }

class ThreadedRewards : public testing_support::EngineFixture, public ::testing::WithParamInterface<OrderCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BROADSIDE_SKIP_ON_WEB("the network's own thread (it runs on browser timers there)");
        engine::RegisterUiComponents();
        RegisterAdsComponents();
        engine::ads::HouseAdConfig config;
        config.banner.latencySeconds = 0.001;
        config.interstitial.latencySeconds = 0.001;
        config.rewarded.latencySeconds = 0.001;
        config.videoSeconds = 0.002;
        config.rewardAmount = 10.0;
        config.rewardOrder = GetParam().order;
        network_ = HouseAdNetwork::Create(config, engine::ads::AdScheduler::Mode::Thread);
        engine::ads::MobileAds::SetNetwork(network_);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::ads::MobileAds::SetNetwork(nullptr);
    }

    std::shared_ptr<HouseAdNetwork> network_;
};

TEST_P(ThreadedRewards, EveryWatchedVideoIsPaidOnce) {
    WriteScene("Ads", "<Object name=\"AdManager\"><AddGoogleAdMob/></Object>\n");
    engine::Scene& scene = LoadScene("Ads");
    RewardPoller* screen = scene.CreateObject("Screen")->AddComponent<RewardPoller>();
    Frames(1);
    AddGoogleAdMob& ads = *AddGoogleAdMob::Instance.Get();
    ads.RequestRewardedAD();

    constexpr int kVideos = 20;
    int shown = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (screen->paid < kVideos * 10 && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        const HouseAdScreen onScreen = network_->Presentation().fullScreen;
        if (onScreen == HouseAdScreen::RewardedVideo) {
            network_->Watch();
        } else if (onScreen == HouseAdScreen::None && shown < kVideos && ads.rewardedAD.Get()->IsLoaded()) {
            // Asked while the network's thread may be replacing the ad.
            ads.ShowRewardedAD();
            ++shown;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_EQ(shown, kVideos);
    EXPECT_EQ(screen->paid, kVideos * 10);
    // Nothing late is paid a second time.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Frames(2);
    EXPECT_EQ(screen->paid, kVideos * 10);
    EXPECT_EQ(ads.rewardNumber.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, ThreadedRewards,
                         ::testing::Values(OrderCase{RewardOrder::BeforeClose}, OrderCase{RewardOrder::AfterClose},
                                           OrderCase{RewardOrder::Duplicated}));

}  // namespace
