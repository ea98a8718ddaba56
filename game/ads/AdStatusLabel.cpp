// Builds the ad test scene's status line.
#include "game/ads/AdStatusLabel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/adsdk/HouseAdNetwork.h"
#include "engine/adsdk/MobileAds.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/ads/AddGoogleAdMob.h"

namespace {

// Each frame the label reads the manager's three slots and the house network's presentation, packs
// all of it into one integer and compares that with the last one shown. Only a different key leads
// to a new line of text. Without a manager every ad reads as "none". These values must stay below
// 4, as each gets two bits of the key.
enum Readiness : std::uint32_t { kNone, kWaiting, kReady };

template <class Ad>
std::uint32_t ReadinessOf(const AdSlot<Ad>& slot) {
    // The local pointer keeps the ad alive through IsLoaded, even if a handler replaces the slot
    // meanwhile.
    std::shared_ptr<Ad> ad = slot.Get();
    if (!ad) return kNone;
    return ad->IsLoaded() ? kReady : kWaiting;
}

const char* ReadinessName(std::uint32_t readiness) {
    switch (readiness) {
        case kWaiting: return "waiting";
        case kReady: return "ready";
        default: return "none";
    }
}

}  // namespace

void AdStatusLabel::Update() {
    engine::Text* text = GetSceneObject().GetComponent<engine::Text>();
    if (!text) return;
    std::uint32_t banner = kNone, interstitial = kNone, rewarded = kNone;
    if (AddGoogleAdMob* manager = AddGoogleAdMob::Instance.Get()) {
        banner = ReadinessOf(manager->bannerViewAD);
        interstitial = ReadinessOf(manager->interstitialAD);
        rewarded = ReadinessOf(manager->rewardedAD);
    }
    // view_ lives on between frames, so without this reset a network that has gone would leave its
    // last banner or screen on the line.
    view_.bannerVisible = false;
    view_.fullScreen = engine::ads::HouseAdScreen::None;
    if (std::shared_ptr<engine::ads::HouseAdNetwork> house = engine::ads::MobileAds::HouseNetwork()) {
        house->ReadPresentation(view_);
    }
    // Rounds up, so 0.2 seconds left still reads 1. The clamp keeps a negative out of the unsigned
    // cast, and the mask holds the count to 16 bits.
    const std::uint32_t seconds =
        static_cast<std::uint32_t>(std::ceil(std::max(0.0, view_.videoRemaining))) & 0xffffu;
    // A ready banner on screen (2 and 64) with a waiting interstitial (1 shifted to 4) gives 70
    // before the last two parts are added.
    const std::uint32_t key = banner | interstitial << 2 | rewarded << 4 | (view_.bannerVisible ? 1u : 0u) << 6 |
                              static_cast<std::uint32_t>(view_.fullScreen) << 7 | seconds << 9;
    if (key == shownKey_) return;
    shownKey_ = key;
    std::string line = std::string("Banner ") + ReadinessName(banner) + (view_.bannerVisible ? " (on screen)" : "") +
                       " | Interstitial " + ReadinessName(interstitial) + " | Video " + ReadinessName(rewarded);
    if (view_.fullScreen == engine::ads::HouseAdScreen::Interstitial) line += " | Showing the interstitial";
    if (view_.fullScreen == engine::ads::HouseAdScreen::RewardedVideo) {
        line += view_.videoFinished ? " | Video watched" : " | Video playing, " + std::to_string(seconds) + " s";
    }
    text->text = std::move(line);
}
