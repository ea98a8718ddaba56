// A rewarded video, shown once per load; it pays its reward only when
// watched to the end. Events may arrive on the network's thread, and real
// networks have sent the reward after the close, or twice.
#pragma once

#include <string>

#include "engine/adsdk/AdHandle.h"

namespace engine::ads {

class RewardedAd {
public:
    explicit RewardedAd(std::string unitId);

    void LoadAd(const AdRequest& request) { handle_.Load(request); }
    bool IsLoaded() const { return handle_.IsLoaded(); }
    // Does nothing unless loaded.
    void Show() { handle_.Show(); }
    // Also what dropping the object does: no more events. A reward that
    // comes after the close still arrives when the ad is dropped from its
    // own closed handler (as a manager asking for the next video does).
    void Destroy() { handle_.Destroy(); }

    AdEvent<>& OnAdLoaded() { return handle_.Instance().Loaded(); }
    AdEvent<const std::string&>& OnAdFailedToLoad() { return handle_.Instance().FailedToLoad(); }
    AdEvent<>& OnAdOpening() { return handle_.Instance().Opening(); }
    AdEvent<const std::string&>& OnAdFailedToShow() { return handle_.Instance().FailedToShow(); }
    AdEvent<const Reward&>& OnUserEarnedReward() { return handle_.Instance().UserEarnedReward(); }
    AdEvent<>& OnAdClosed() { return handle_.Instance().Closed(); }

private:
    AdHandle handle_;
};

}  // namespace engine::ads
