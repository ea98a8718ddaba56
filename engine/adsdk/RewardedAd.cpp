// Rewarded video ads.
#include "engine/adsdk/RewardedAd.h"

#include <utility>

namespace engine::ads {

RewardedAd::RewardedAd(std::string unitId)
    : handle_(AdKind::Rewarded, std::move(unitId), AdSize::Banner(), AdPosition::Bottom) {}

}  // namespace engine::ads
