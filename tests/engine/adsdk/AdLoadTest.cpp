// Loading ads from the house network: fill and failure after the latency,
// superseded loads, and destroyed ads that stay silent.
#include <gtest/gtest.h>

#include "AdRecorder.h"
#include "engine/core/Log.h"

namespace adtest {
namespace {

// A row drives one whole run of the load test: fill is given to the network before the request,
// and expected is every line the recorder must hold once the latency has passed. The failure text
// in the rows must match the message the test puts in the config.
struct LoadCase {
    AdKind kind;
    bool fill;
    Lines expected;
};

// GoogleTest finds this overload by its argument's type and uses it to name the parameter in its
// output.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << AdKindName(c.kind) << (c.fill ? " fill" : " no fill");
}

class AdLoad : public PumpedNetwork, public ::testing::WithParamInterface<LoadCase> {
protected:
    // A template, because Watch is overloaded on the concrete ad class while the calls are the
    // same for all three kinds.
    template <typename Ad>
    void Check(Ad& ad) {
        const LoadCase& c = GetParam();
        // Read back from the installed network, so the check follows whatever latency the config
        // gave this kind.
        const double latency = network_->Config().For(c.kind).latencySeconds;
        events_.Watch(ad);
        ad.LoadAd(AdRequest::Builder().Build());
        // Stops just short of the answer, then steps onto it. For a banner the clock goes to 0.49,
        // where nothing may have arrived, then to 0.50, where the answer is due.
        Advance(latency - 0.01);
        EXPECT_TRUE(events_.Lines().empty());
        EXPECT_FALSE(ad.IsLoaded());
        Advance(0.01);
        EXPECT_EQ(events_.Lines(), c.expected);
        EXPECT_EQ(ad.IsLoaded(), c.fill);
    }
};

TEST_P(AdLoad, AnswersAfterTheLatency) {
    const LoadCase& c = GetParam();
    HouseAdConfig config = QuickConfig();
    config.For(c.kind).failureMessage = "Nothing to show";
    // Replaces the network that SetUp installed. It has to come before SetFill, which acts on the
    // current network object, and before an ad is built.
    Install(config);
    network_->SetFill(c.kind, c.fill);
    if (c.kind == AdKind::Banner) {
        BannerView ad("banner-unit");
        Check(ad);
    } else if (c.kind == AdKind::Interstitial) {
        InterstitialAd ad("interstitial-unit");
        Check(ad);
    } else {
        RewardedAd ad("rewarded-unit");
        Check(ad);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AdLoad,
    ::testing::Values(LoadCase{AdKind::Banner, true, {"loaded"}},
                      LoadCase{AdKind::Banner, false, {"failed: Nothing to show"}},
                      LoadCase{AdKind::Interstitial, true, {"loaded"}},
                      LoadCase{AdKind::Interstitial, false, {"failed: Nothing to show"}},
                      LoadCase{AdKind::Rewarded, true, {"loaded"}},
                      LoadCase{AdKind::Rewarded, false, {"failed: Nothing to show"}}));

using AdLoadRules = PumpedNetwork;

// Fill is decided when the request is made: switching it afterwards does
// not change the answer already on its way.
TEST_F(AdLoadRules, FillAppliesToLaterRequests) {
    RewardedAd ad("rewarded-unit");
    events_.Watch(ad);
    ad.LoadAd(AdRequest::Builder().Build());
    network_->SetFill(AdKind::Rewarded, false);
    // The first request, made at 0 with fill on, is answered at 1.5. The second, made at 2.0 with
    // fill off, fails at 3.5 and leaves the ad not loaded despite the earlier success.
    Advance(2.0);
    ad.LoadAd(AdRequest::Builder().Build());
    Advance(2.0);
    EXPECT_EQ(events_.Lines(), (Lines{"loaded", "failed: No fill"}));
    EXPECT_FALSE(ad.IsLoaded());
}

TEST_F(AdLoadRules, BannerLoadedTwiceAnswersOnceAndStaysOnScreen) {
    BannerView banner("banner-unit", AdSize::Banner(), AdPosition::Bottom);
    events_.Watch(banner);
    banner.LoadAd(AdRequest::Builder().Build());
    // The banner latency is 0.5. The first load is due at 0.5 but is replaced at 0.3 by one due at
    // 0.8, so the clock at 0.6 must show nothing and at 0.9 exactly one answer.
    Advance(0.3);
    banner.LoadAd(AdRequest::Builder().Build());
    Advance(0.3);
    EXPECT_TRUE(events_.Lines().empty()) << "the first answer was superseded";
    Advance(0.3);
    EXPECT_EQ(events_.Lines(), Lines{"loaded"});
    HouseAdPresentation view = network_->Presentation();
    EXPECT_TRUE(view.bannerVisible);
    EXPECT_EQ(view.bannerUnitId, "banner-unit");
    EXPECT_EQ(view.bannerSize, (AdSize{320, 50}));
    EXPECT_EQ(view.bannerPosition, AdPosition::Bottom);
}

TEST_F(AdLoadRules, DestroyedAdsRaiseNothing) {
    auto banner = std::make_unique<BannerView>("banner-unit");
    InterstitialAd interstitial("interstitial-unit");
    auto rewarded = std::make_unique<RewardedAd>("rewarded-unit");
    events_.Watch(*banner);
    events_.Watch(interstitial);
    events_.Watch(*rewarded);
    banner->LoadAd(AdRequest::Builder().Build());
    interstitial.LoadAd(AdRequest::Builder().Build());
    rewarded->LoadAd(AdRequest::Builder().Build());
    banner->Destroy();
    interstitial.Destroy();
    // The other two ads are silenced by Destroy and this one by its destructor, all with a request
    // still in flight.
    rewarded.reset();
    Advance(10.0);
    EXPECT_TRUE(events_.Lines().empty());
    EXPECT_FALSE(interstitial.IsLoaded());
    EXPECT_FALSE(banner->IsLoaded());
    EXPECT_FALSE(network_->Presentation().bannerVisible);

    // A destroyed ad accepts further calls but only logs them: no request goes out, so the ten
    // seconds that follow bring no event.
    engine::LogCapture log;
    banner->LoadAd(AdRequest::Builder().Build());
    interstitial.Show();
    Advance(10.0);
    EXPECT_TRUE(events_.Lines().empty());
    EXPECT_TRUE(log.Contains("banner ad LoadAd after Destroy"));
    EXPECT_TRUE(log.Contains("interstitial ad Show after Destroy"));
}

TEST_F(AdLoadRules, InitializeReportsThroughTheNetwork) {
    InitializationStatus status;
    int calls = 0;
    MobileAds::Initialize("app-id", [&](const InitializationStatus& s) {
        status = s;
        ++calls;
    });
    EXPECT_EQ(calls, 0) << "the answer comes from the network, not from inside Initialize";
    MobileAds::PumpEvents(0.0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(status.ready);

    engine::LogCapture log;
    // The first call left status.ready true, so finding it false afterwards proves that this
    // callback ran as well.
    MobileAds::Initialize("", [&](const InitializationStatus& s) { status = s; });
    Advance(0.0);
    EXPECT_FALSE(status.ready);
    EXPECT_TRUE(log.Contains("without an app id"));
}

}  // namespace
}  // namespace adtest
