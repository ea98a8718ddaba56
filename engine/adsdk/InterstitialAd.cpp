// Interstitial ads.
#include "engine/adsdk/InterstitialAd.h"

#include <utility>

namespace engine::ads {

// Everything runs through the handle; size and position are fixed values passed along.
InterstitialAd::InterstitialAd(std::string unitId)
    : handle_(AdKind::Interstitial, std::move(unitId), AdSize::Banner(), AdPosition::Bottom) {}

}  // namespace engine::ads
