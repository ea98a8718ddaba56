// What the overlay sees and does: the banner's visibility, the
// interstitial with its close button, taps on the ads.
#include <gtest/gtest.h>

#include "AdRecorder.h"
#include "engine/core/Log.h"

namespace adtest {
namespace {

using HouseAdScreenTest = PumpedNetwork;

// Visibility needs two things at once, a loaded banner and one that is not hidden. Each step
// changes one of them and looks at the result.
TEST_F(HouseAdScreenTest, BannerShowsOnceLoadedUntilHiddenOrDestroyed) {
    BannerView banner("banner-unit");
    banner.LoadAd(AdRequest::Builder().Build());
    EXPECT_FALSE(network_->Presentation().bannerVisible) << "nothing to draw before it loads";
    Advance(0.5);
    EXPECT_TRUE(network_->Presentation().bannerVisible);
    banner.Hide();
    EXPECT_FALSE(network_->Presentation().bannerVisible);
    banner.LoadAd(AdRequest::Builder().Build());
    Advance(0.5);
    EXPECT_FALSE(network_->Presentation().bannerVisible) << "a reload keeps it hidden";
    // No pump follows: Show, like Hide and Destroy, changes what is presented at once, without
    // waiting for the clock.
    banner.Show();
    EXPECT_TRUE(network_->Presentation().bannerVisible);
    banner.Destroy();
    EXPECT_FALSE(network_->Presentation().bannerVisible);
}

TEST_F(HouseAdScreenTest, TappedBannerOpensLeavesAndComesBack) {
    BannerView banner("banner-unit");
    // A tap before anything is loaded is refused and returns false.
    EXPECT_FALSE(network_->ClickBanner());
    LoadNow(banner);
    // Watched only after loading, so the lines begin with the tap and hold no "loaded".
    events_.Watch(banner);
    EXPECT_TRUE(network_->ClickBanner());
    Advance(0.0);
    EXPECT_EQ(events_.Lines(), (Lines{"opening", "leaving", "closed"}));
}

TEST_F(HouseAdScreenTest, InterstitialShowsOnceWithACloseButton) {
    engine::LogCapture log;
    InterstitialAd ad("interstitial-unit");
    events_.Watch(ad);
    // Showing too early is logged and otherwise ignored. It is not remembered, as the load that
    // follows does not open the ad by itself.
    ad.Show();
    EXPECT_TRUE(log.Contains("interstitial ad is not loaded"));
    LoadNow(ad);
    EXPECT_TRUE(ad.IsLoaded());
    ad.Show();
    Advance(0.0);
    HouseAdPresentation view = network_->Presentation();
    EXPECT_EQ(view.fullScreen, HouseAdScreen::Interstitial);
    EXPECT_EQ(view.fullScreenUnitId, "interstitial-unit");
    EXPECT_TRUE(view.closeButtonShown);
    EXPECT_FALSE(network_->FinishVideo()) << "an interstitial has no countdown";
    // A tap reports "leaving" but keeps the interstitial on screen, which is why closing it still
    // succeeds.
    EXPECT_TRUE(network_->ClickShowingAd());
    EXPECT_TRUE(network_->CloseShowingAd());
    Advance(0.0);
    EXPECT_EQ(network_->Presentation().fullScreen, HouseAdScreen::None);
    // The ad was used up by its first showing, so this call adds no second "opening" to the lines.
    ad.Show();
    Advance(10.0);
    EXPECT_EQ(events_.Lines(), (Lines{"loaded", "opening", "leaving", "closed"}));
    EXPECT_FALSE(network_->CloseShowingAd());
}

// The overlay keeps one view and reads into it every frame: nothing of the
// previous ad may linger in it.
TEST_F(HouseAdScreenTest, ReusedViewForgetsTheAdThatWent) {
    RewardedAd ad("rewarded-unit");
    BannerView banner("banner-unit");
    LoadNow(ad);
    LoadNow(banner);
    ad.Show();
    HouseAdPresentation view;
    network_->ReadPresentation(view);
    // The view has to be filled first: if the video were not in it, the empty fields checked below
    // would prove nothing.
    ASSERT_EQ(view.fullScreen, HouseAdScreen::RewardedVideo);
    EXPECT_EQ(view.reward.type, "coins");
    EXPECT_DOUBLE_EQ(view.reward.amount, 10.0);
    EXPECT_TRUE(view.bannerVisible);
    // Watch and Hide take effect without a pump, so the very next read must clear the video's
    // unit, reward and countdown as well as the banner's fields.
    ASSERT_TRUE(network_->Watch());
    banner.Hide();
    network_->ReadPresentation(view);
    EXPECT_EQ(view.fullScreen, HouseAdScreen::None);
    EXPECT_TRUE(view.fullScreenUnitId.empty());
    EXPECT_TRUE(view.reward.type.empty());
    EXPECT_FALSE(view.videoFinished);
    EXPECT_FALSE(view.closeButtonShown);
    EXPECT_DOUBLE_EQ(view.videoSeconds, 0.0);
    EXPECT_FALSE(view.bannerVisible);
    EXPECT_TRUE(view.bannerUnitId.empty());
}

}  // namespace
}  // namespace adtest
