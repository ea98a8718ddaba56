// Banner ads.
#include "engine/adsdk/BannerView.h"

#include <utility>

namespace engine::ads {

// Fixes the handle's kind to Banner; size and position pass through unchanged.
BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : handle_(AdKind::Banner, std::move(unitId), size, position) {}

}  // namespace engine::ads
