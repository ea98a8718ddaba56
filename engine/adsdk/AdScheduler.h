// The ad network's timed task queue. On desktop its own thread runs the
// tasks when they fall due, as a real SDK raises events from its own thread;
// on the web (no threads there), and in tests, whoever calls Pump runs them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

namespace engine::ads {

class AdScheduler {
public:
    enum class Mode { Thread, Pump };
    using Task = std::function<void()>;

    // Thread on desktop, Pump where there are no threads.
    static Mode DefaultMode();

    explicit AdScheduler(Mode mode);
    ~AdScheduler();
    AdScheduler(const AdScheduler&) = delete;
    AdScheduler& operator=(const AdScheduler&) = delete;

    Mode GetMode() const;
    // Seconds on the scheduler's clock: real time since creation on the
    // thread, the latest pumped time otherwise.
    double Now() const;
    // Tasks due at the same time run in the order they were added.
    void After(double delaySeconds, Task task);
    // Advances the clock to `now` (never backwards) and runs every task due
    // by then, including tasks that those tasks add. Pump mode only.
    int Pump(double now);
    std::size_t Pending() const;

private:
    struct Core;
    static void RunThread(const std::shared_ptr<Core>& core);

    // Shared with the thread so that a scheduler dropped by one of its own
    // tasks can let the thread finish on its own.
    std::shared_ptr<Core> core_;
    std::thread thread_;
};

}  // namespace engine::ads
