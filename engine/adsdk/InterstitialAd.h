// A full-screen ad with a close button, shown once per load. Events may
// arrive on the network's thread.
#pragma once

#include <string>

#include "engine/adsdk/AdHandle.h"

namespace engine::ads {

class InterstitialAd {
public:
    explicit InterstitialAd(std::string unitId);

    void LoadAd(const AdRequest& request) { handle_.Load(request); }
    bool IsLoaded() const { return handle_.IsLoaded(); }
    // Does nothing unless loaded.
    void Show() { handle_.Show(); }
    void Destroy() { handle_.Destroy(); }

    AdEvent<>& OnAdLoaded() { return handle_.Instance().Loaded(); }
    AdEvent<const std::string&>& OnAdFailedToLoad() { return handle_.Instance().FailedToLoad(); }
    AdEvent<>& OnAdOpening() { return handle_.Instance().Opening(); }
    AdEvent<>& OnAdClosed() { return handle_.Instance().Closed(); }
    AdEvent<>& OnAdLeavingApplication() { return handle_.Instance().LeavingApplication(); }

private:
    AdHandle handle_;
};

}  // namespace engine::ads
