// One event of an ad (loaded, closed, reward earned...) with the handlers the
// game subscribed to it. Handlers may be added from one thread while the
// network raises the event from another.
#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine::ads {

template <typename... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) {
        if (!handler) return;
        std::lock_guard<std::mutex> lock(mutex_);
        handlers_.push_back(std::move(handler));
    }

    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        handlers_.clear();
    }

    std::vector<Handler> Handlers() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return handlers_;
    }

    // Calls every handler in the order it was added. The list is copied
    // first, so a handler may subscribe, clear or drop its own ad.
    void Raise(Args... args) const {
        const std::vector<Handler> handlers = Handlers();
        for (const Handler& handler : handlers) handler(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

}  // namespace engine::ads
