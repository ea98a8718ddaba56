// Load tickets, the used-once rule of full-screen ads, and event delivery
// that stops for good when an ad is destroyed.
#include "engine/adsdk/AdInstance.h"

#include <utility>

namespace engine::ads {

// Guards one ad's load state and event delivery with two locks. Delivery takes dispatch_ first,
// checks the state under state_, and releases state_ before handlers run, so they can query or
// destroy the ad.
AdInstance::AdInstance(AdKind kind, std::string unitId, AdSize size, AdPosition position)
    : kind_(kind), unitId_(std::move(unitId)), size_(size), position_(position) {}

bool AdInstance::IsLoaded() const {
    std::lock_guard<std::mutex> lock(state_);
    return loaded_ && !destroyed_;
}

bool AdInstance::IsDestroyed() const {
    std::lock_guard<std::mutex> lock(state_);
    return destroyed_;
}

std::uint64_t AdInstance::BeginLoad() {
    std::lock_guard<std::mutex> lock(state_);
    // Reloading makes the ad not loaded until the new result arrives, even if the old one was
    // unused.
    loaded_ = false;
    return ++generation_;
}

void AdInstance::DeliverLoadResult(std::uint64_t ticket, bool filled, const std::string& failure) {
    std::lock_guard<std::recursive_mutex> dispatch(dispatch_);
    {
        std::lock_guard<std::mutex> lock(state_);
        // After two loads the tickets are 1 and 2; result 1 stops here because generation_ is 2.
        if (destroyed_ || ticket != generation_) return;
        loaded_ = filled;
    }
    if (filled) {
        onLoaded_.Raise();
    } else {
        onFailedToLoad_.Raise(failure);
    }
}

bool AdInstance::TakeForShow() {
    std::lock_guard<std::mutex> lock(state_);
    if (!loaded_ || destroyed_) return false;
    // Only full-screen ads are used up; a banner stays loaded.
    if (kind_ != AdKind::Banner) loaded_ = false;
    return true;
}

void AdInstance::Deliver(const std::function<void(AdInstance&)>& raise) {
    std::lock_guard<std::recursive_mutex> dispatch(dispatch_);
    {
        std::lock_guard<std::mutex> lock(state_);
        if (destroyed_) return;
    }
    raise(*this);
}

void AdInstance::Destroy() {
    std::lock_guard<std::recursive_mutex> dispatch(dispatch_);
    {
        std::lock_guard<std::mutex> lock(state_);
        // Set before the lists are cleared, so a load result or event still queued finds the flag
        // and raises nothing.
        destroyed_ = true;
        loaded_ = false;
    }
    onLoaded_.Clear();
    onFailedToLoad_.Clear();
    onOpening_.Clear();
    onClosed_.Clear();
    onLeavingApplication_.Clear();
    onFailedToShow_.Clear();
    onUserEarnedReward_.Clear();
}

}  // namespace engine::ads
