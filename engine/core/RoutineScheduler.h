// Runs the routines of one scene: starts them, resumes the due ones once a
// frame, and ends them when stopped or when their behaviour is switched off.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(Behaviour* owner, Routine routine, std::string_view name = {});
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    void StopNamed(const Behaviour* owner, std::string_view name);
    // Ends every routine (the scene is being torn down).
    void StopAllEverything();
    bool IsRunning(RoutineHandle handle) const;
    // Resumes every routine that is due at the clock's current frame.
    void Tick();
    std::size_t RunningCount() const { return running_; }

private:
    struct Slot {
        Routine::Handle handle;
        // Counted in its routine count until the routine ends or is asked
        // to stop; then let go, so the slot never reaches a behaviour that
        // is destroyed while its routine finishes resuming.
        Behaviour* owner = nullptr;
        std::uint32_t generation = 1;
        bool inUse = false;
        bool resuming = false;
        bool stopRequested = false;
        std::string name;
    };

    void Resume(std::uint32_t index);
    void Free(std::uint32_t index);
    void Disown(std::uint32_t index);

    std::vector<Slot> slots_;
    // Each slot's owner while it counts in that owner's routine count, else
    // null: what StopAll and StopNamed look through, eight slots to a cache
    // line instead of one.
    std::vector<const Behaviour*> owners_;
    std::vector<std::uint32_t> free_;
    std::size_t running_ = 0;
};

}  // namespace engine
