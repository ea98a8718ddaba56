// A banner ad: loads, then stays on screen at its position until hidden or
// destroyed. Events may arrive on the network's thread.
#pragma once

#include <string>

#include "engine/adsdk/AdHandle.h"

namespace engine::ads {

class BannerView {
public:
    BannerView(std::string unitId, AdSize size = AdSize::Banner(), AdPosition position = AdPosition::Bottom);

    // Shown as soon as it has loaded, unless hidden.
    void LoadAd(const AdRequest& request) { handle_.Load(request); }
    void Show() { handle_.Show(); }
    void Hide() { handle_.Hide(); }
    void Destroy() { handle_.Destroy(); }
    bool IsLoaded() const { return handle_.IsLoaded(); }

    AdEvent<>& OnAdLoaded() { return handle_.Instance().Loaded(); }
    AdEvent<const std::string&>& OnAdFailedToLoad() { return handle_.Instance().FailedToLoad(); }
    // The player tapped the banner.
    AdEvent<>& OnAdOpening() { return handle_.Instance().Opening(); }
    // The player came back from the banner's target.
    AdEvent<>& OnAdClosed() { return handle_.Instance().Closed(); }
    AdEvent<>& OnAdLeavingApplication() { return handle_.Instance().LeavingApplication(); }

private:
    AdHandle handle_;
};

}  // namespace engine::ads
