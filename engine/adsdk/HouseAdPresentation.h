// What the house ads look like on screen at one moment, for the overlay that
// draws them over the game: a banner, and at most one full-screen ad.
#pragma once

#include <string>

#include "engine/adsdk/AdTypes.h"

namespace engine::ads {

enum class HouseAdScreen { None, Interstitial, RewardedVideo };

struct HouseAdPresentation {
    bool bannerVisible = false;
    std::string bannerUnitId;
    AdSize bannerSize;
    AdPosition bannerPosition = AdPosition::Bottom;

    HouseAdScreen fullScreen = HouseAdScreen::None;
    std::string fullScreenUnitId;
    // Rewarded video only: the countdown and whether it has run out (the
    // reward is earned then).
    double videoSeconds = 0.0;
    double videoRemaining = 0.0;
    bool videoFinished = false;
    // The interstitial's close button is always there; the video's only
    // once it has finished, or from the start when it can be closed early.
    bool closeButtonShown = false;
    Reward reward;
};

}  // namespace engine::ads
