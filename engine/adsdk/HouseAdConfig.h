// How the built-in house-ad network behaves: whether each kind of ad fills,
// how long a request takes, what a failure says, and what a rewarded video
// pays and how it plays. Read from "Config/AdNetwork" in the content folder.
#pragma once

#include <string>
#include <string_view>

#include "engine/adsdk/AdTypes.h"

namespace engine::ads {

struct HouseAdKindConfig {
    bool fill = true;
    double latencySeconds = 0.5;
    std::string failureMessage = "No fill";
};

struct HouseAdConfig {
    HouseAdKindConfig banner;
    HouseAdKindConfig interstitial;
    HouseAdKindConfig rewarded;

    double rewardAmount = 10.0;
    std::string rewardType = "coins";
    double videoSeconds = 5.0;
    bool canCloseEarly = true;
    RewardOrder rewardOrder = RewardOrder::BeforeClose;
    // Makes a loaded rewarded video fail when shown, with this message.
    bool failToShow = false;
    std::string showFailureMessage = "The ad could not be shown";

    static constexpr const char* kResourcePath = "Config/AdNetwork";
    // What the file may set: latencies and the video's length up to an
    // hour, a reward up to a million.
    static constexpr double kLongestSeconds = 3600.0;
    static constexpr double kLargestReward = 1e6;

    HouseAdKindConfig& For(AdKind kind);
    const HouseAdKindConfig& For(AdKind kind) const;

    // A value that is missing keeps its default; a value that cannot be read
    // or is out of its range logs a line naming `source` and the setting and
    // keeps its default; text that is not XML at all logs a line and gives
    // the defaults.
    static HouseAdConfig Parse(std::string_view xml, std::string_view source = kResourcePath);
    static HouseAdConfig Load(const std::string& resourcePath = kResourcePath);
};

}  // namespace engine::ads
