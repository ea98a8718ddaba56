// Background state and its listeners.
#include "engine/core/AppLifecycle.h"

#include <algorithm>

namespace engine {

// Calls the listeners, in the order added, on each change to the background; returning only clears
// the flag. The flag and count are set first, so listeners see them updated.
void AppLifecycle::SetInBackground(bool on) {
    if (on == inBackground_) return;
    inBackground_ = on;
    if (!on) return;
    ++count_;
    // A listener may add or remove listeners: call a copy.
    const std::vector<Listener> now = listeners_;
    for (const Listener& l : now) {
        // An earlier listener may have removed this one, and what it calls may then be gone.
        const bool stillThere =
            std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& x) { return x.id == l.id; });
        if (stillThere) l.fn();
    }
}

AppLifecycle::ListenerId AppLifecycle::AddBackgroundListener(std::function<void()> fn) {
    listeners_.push_back({++nextId_, std::move(fn)});
    return nextId_;
}

void AppLifecycle::RemoveBackgroundListener(ListenerId id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
                     listeners_.end());
}

}  // namespace engine
