// A time-ordered task queue, run by a worker thread or by Pump.
#include "engine/adsdk/AdScheduler.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"

namespace engine::ads {
namespace {

// Keeps tasks in a map ordered by due time and runs each one with the mutex released, so a task
// can queue further tasks. After adds to the map; either RunThread, on the worker, or Pump, on the
// caller's thread, takes from its front. The mode fixed at construction decides which of them runs
// and which clock due times are measured on.
constexpr double kLongestSleep = 3600.0;

}  // namespace

struct AdScheduler::Core {
    using Key = std::pair<double, std::uint64_t>;

    explicit Core(Mode m) : mode(m), origin(std::chrono::steady_clock::now()) {}

    double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
    }
    // Callers hold `mutex`.
    double NowLocked() const { return mode == Mode::Thread ? Elapsed() : pumpedNow; }

    const Mode mode;
    const std::chrono::steady_clock::time_point origin;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::map<Key, Task> tasks;
    // Second half of the key: it keeps keys unique, so emplace drops no task, and 2.0 with number
    // 4 runs before 2.0 with number 7.
    std::uint64_t sequence = 0;
    double pumpedNow = 0.0;
    bool stopping = false;
};

AdScheduler::Mode AdScheduler::DefaultMode() {
#ifdef __EMSCRIPTEN__
    return Mode::Pump;
#else
    return Mode::Thread;
#endif
}

AdScheduler::AdScheduler(Mode mode) : core_(std::make_shared<Core>(mode)) {
    if (mode == Mode::Thread) {
        std::shared_ptr<Core> core = core_;
        thread_ = std::thread([core] { RunThread(core); });
    }
}

AdScheduler::~AdScheduler() {
    // Unrun tasks are destroyed with this local, after the mutex is released, since their captures
    // may run destructors that call back into the scheduler.
    std::map<Core::Key, Task> dropped;
    {
        std::lock_guard<std::mutex> lock(core_->mutex);
        core_->stopping = true;
        dropped.swap(core_->tasks);
    }
    core_->wake.notify_all();
    if (!thread_.joinable()) return;
    // A task that destroys the scheduler brings the worker here itself, and a thread cannot join
    // itself.
    if (thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach();
    } else {
        thread_.join();
    }
}

AdScheduler::Mode AdScheduler::GetMode() const { return core_->mode; }

double AdScheduler::Now() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return core_->NowLocked();
}

void AdScheduler::After(double delaySeconds, Task task) {
    if (!task) return;
    // Written as a negation so that NaN, like a negative delay, becomes 0.
    if (!(delaySeconds > 0.0)) delaySeconds = 0.0;
    {
        std::lock_guard<std::mutex> lock(core_->mutex);
        if (core_->stopping) return;
        Core::Key key{core_->NowLocked() + delaySeconds, core_->sequence++};
        core_->tasks.emplace(key, std::move(task));
    }
    core_->wake.notify_all();
}

int AdScheduler::Pump(double now) {
    Core& core = *core_;
    if (core.mode != Mode::Pump) {
        Debug::Log("ad network: Pump ignored, the network runs on its own thread");
        return 0;
    }
    int ran = 0;
    for (;;) {
        Task task;
        {
            std::lock_guard<std::mutex> lock(core.mutex);
            // Pump(5) after Pump(8) leaves the clock at 8.
            if (now > core.pumpedNow) core.pumpedNow = now;
            if (core.stopping || core.tasks.empty() || core.tasks.begin()->first.first > core.pumpedNow) break;
            auto first = core.tasks.begin();
            task = std::move(first->second);
            core.tasks.erase(first);
        }
        task();
        ++ran;
    }
    return ran;
}

std::size_t AdScheduler::Pending() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return core_->tasks.size();
}

void AdScheduler::RunThread(const std::shared_ptr<Core>& core) {
    std::unique_lock<std::mutex> lock(core->mutex);
    while (!core->stopping) {
        if (core->tasks.empty()) {
            core->wake.wait(lock);
            continue;
        }
        double wait = core->tasks.begin()->first.first - core->Elapsed();
        // A task due in 10000 seconds is waited for in pieces of 3600, 3600 and about 2800; an
        // earlier task added meanwhile wakes the loop, which looks at the front again.
        if (wait > 0.0) {
            // A wait far off (a latency of years) would overflow the clock's
            // count and return at once, round and round with the lock held:
            // it is slept in pieces of at most an hour instead.
            core->wake.wait_for(lock, std::chrono::duration<double>(std::min(wait, kLongestSleep)));
            continue;
        }
        auto first = core->tasks.begin();
        Task task = std::move(first->second);
        core->tasks.erase(first);
        lock.unlock();
        task();
        // Captures are released before the mutex is retaken: if they hold the scheduler's last
        // owner, its destructor locks the same mutex.
        task = nullptr;
        lock.lock();
    }
}

}  // namespace engine::ads
