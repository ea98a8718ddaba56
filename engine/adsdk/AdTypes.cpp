// Names of the ads SDK's enumerations, for log lines and config files.
#include "engine/adsdk/AdTypes.h"

namespace engine::ads {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
    }
    return "unknown";
}

const char* RewardOrderName(RewardOrder order) {
    switch (order) {
        case RewardOrder::BeforeClose: return "BeforeClose";
        case RewardOrder::AfterClose: return "AfterClose";
        case RewardOrder::Duplicated: return "Duplicated";
    }
    return "unknown";
}

}  // namespace engine::ads
