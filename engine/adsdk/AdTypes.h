// The small value types of the ads SDK: ad kinds, banner size and position,
// the reward a rewarded video pays, and how a network orders its events.
#pragma once

#include <string>

namespace engine::ads {

enum class AdKind { Banner, Interstitial, Rewarded };

const char* AdKindName(AdKind kind);

struct AdSize {
    int width = 320;
    int height = 50;
    // The standard phone banner.
    static constexpr AdSize Banner() { return AdSize{320, 50}; }
    bool operator==(const AdSize&) const = default;
};

// Where a banner sits; it is always centred horizontally.
enum class AdPosition { Top, Bottom };

struct Reward {
    std::string type;
    double amount = 0.0;
};

// When the "user earned reward" event of a watched video arrives relative to
// its "closed" event. Real SDKs have been seen doing all three.
enum class RewardOrder { BeforeClose, AfterClose, Duplicated };

const char* RewardOrderName(RewardOrder order);

// What the initialisation callback is told.
struct InitializationStatus {
    bool ready = false;
    std::string message;
};

}  // namespace engine::ads
