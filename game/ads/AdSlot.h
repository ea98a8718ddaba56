// The manager's current banner, interstitial or rewarded ad, shared between
// the main thread and the network's handlers (the rewarded ad is replaced
// from its own closed handler, while a screen may be showing it).
#pragma once

#include <memory>
#include <mutex>
#include <utility>

template <class Ad>
class AdSlot {
public:
    std::shared_ptr<Ad> Get() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return ad_;
    }
    explicit operator bool() const { return Get() != nullptr; }

    // Hands back the previous ad. The caller lets go of it after the lock is
    // released: dropping an ad waits for its running handlers, which may be
    // about to take this lock.
    [[nodiscard]] std::shared_ptr<Ad> Replace(std::shared_ptr<Ad> next) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::swap(ad_, next);
        return next;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<Ad> ad_;
};
