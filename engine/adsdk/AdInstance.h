// The state one ad shares between the game's ad object and the network that
// serves it: its events, whether it is loaded, shown or destroyed. The game
// holds it through BannerView, InterstitialAd or RewardedAd; the network
// keeps it alive while it still has events to raise for it.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "engine/adsdk/AdEvent.h"
#include "engine/adsdk/AdTypes.h"

namespace engine::ads {

class AdInstance {
public:
    AdInstance(AdKind kind, std::string unitId, AdSize size = AdSize::Banner(),
               AdPosition position = AdPosition::Bottom);
    AdInstance(const AdInstance&) = delete;
    AdInstance& operator=(const AdInstance&) = delete;

    AdKind Kind() const { return kind_; }
    const std::string& UnitId() const { return unitId_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }

    AdEvent<>& Loaded() { return onLoaded_; }
    AdEvent<const std::string&>& FailedToLoad() { return onFailedToLoad_; }
    AdEvent<>& Opening() { return onOpening_; }
    AdEvent<>& Closed() { return onClosed_; }
    AdEvent<>& LeavingApplication() { return onLeavingApplication_; }
    AdEvent<const std::string&>& FailedToShow() { return onFailedToShow_; }
    AdEvent<const Reward&>& UserEarnedReward() { return onUserEarnedReward_; }

    bool IsLoaded() const;
    bool IsDestroyed() const;

    // A new load supersedes any pending one: only the result carrying the
    // latest ticket is delivered.
    std::uint64_t BeginLoad();
    void DeliverLoadResult(std::uint64_t ticket, bool filled, const std::string& failure);
    // A full-screen ad is shown once per load: true when it was loaded and
    // is now used up.
    bool TakeForShow();
    // Raises an event unless the ad has been destroyed.
    void Deliver(const std::function<void(AdInstance&)>& raise);
    // No event is raised once this returns; a handler running on another
    // thread is waited for. Safe to call from the ad's own handlers.
    void Destroy();

private:
    const AdKind kind_;
    const std::string unitId_;
    const AdSize size_;
    const AdPosition position_;

    // Held while handlers run, so Destroy can wait for them.
    mutable std::recursive_mutex dispatch_;
    mutable std::mutex state_;
    std::uint64_t generation_ = 0;
    bool loaded_ = false;
    bool destroyed_ = false;

    AdEvent<> onLoaded_;
    AdEvent<const std::string&> onFailedToLoad_;
    AdEvent<> onOpening_;
    AdEvent<> onClosed_;
    AdEvent<> onLeavingApplication_;
    AdEvent<const std::string&> onFailedToShow_;
    AdEvent<const Reward&> onUserEarnedReward_;
};

}  // namespace engine::ads
