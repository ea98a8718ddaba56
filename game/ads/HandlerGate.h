// Lets the ad network's events into the manager's handlers only while the
// manager lives. Closing waits for a handler already running on another
// thread, so none runs once the manager is gone, not even a late reward
// that the network delivers after the ad itself was dropped.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

class HandlerGate {
public:
    HandlerGate();
    ~HandlerGate();
    HandlerGate(const HandlerGate&) = delete;
    HandlerGate& operator=(const HandlerGate&) = delete;

    template <class... Args, class Fn>
    std::function<void(Args...)> Wrap(Fn fn) {
        return [state = state_, fn = std::move(fn)](Args... args) {
            std::lock_guard<std::recursive_mutex> lock(state->mutex);
            if (state->open) fn(args...);
        };
    }

    void Close();
    bool IsOpen() const;

private:
    struct State {
        std::recursive_mutex mutex;
        bool open = true;
    };
    std::shared_ptr<State> state_;
};
