// One event of an ad (loaded, closed, reward earned...) with the handlers the
// game subscribed to it. Handlers may be added from one thread while the
// network raises the event from another.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine::ads {

template <typename... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Subscribing makes a new list (the one a raise under way is calling
    // stays as it was); raising shares the current one, so an event raised
    // in play allocates nothing.
    void Add(Handler handler) {
        if (!handler) return;
        std::lock_guard<std::mutex> lock(mutex_);
        auto next = std::make_shared<std::vector<Handler>>();
        if (handlers_) {
            next->reserve(handlers_->size() + 1);
            *next = *handlers_;
        }
        next->push_back(std::move(handler));
        handlers_ = std::move(next);
    }

    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        handlers_.reset();
    }

    std::vector<Handler> Handlers() const {
        const std::shared_ptr<const std::vector<Handler>> list = Snapshot();
        return list ? *list : std::vector<Handler>{};
    }

    // Calls every handler in the order it was added, from the list as it was
    // when the raise began, so a handler may subscribe, clear or drop its
    // own ad.
    void Raise(Args... args) const {
        const std::shared_ptr<const std::vector<Handler>> list = Snapshot();
        if (!list) return;
        for (const Handler& handler : *list) handler(args...);
    }

private:
    std::shared_ptr<const std::vector<Handler>> Snapshot() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return handlers_;
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const std::vector<Handler>> handlers_;
};

}  // namespace engine::ads
