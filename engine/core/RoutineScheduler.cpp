// Routine bookkeeping. Slots are addressed by index, never by reference,
// because a resumed routine may start others and grow the table.
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Clock sums drift by a few ulps; a wait that is due within this much counts as due.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : slots_) {
        // Frames are destroyed without going through Disown, so no owner is touched here.
        if (s.inUse && s.handle) s.handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine, std::string_view name) {
    // The slot takes over the coroutine frame from here on. An empty routine gives a handle that
    // tests false.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        if (slots_.capacity() == slots_.size()) {
            // Capacity goes 64, 128, 256 and so on; owners_ runs parallel to slots_ and must grow
            // with it.
            slots_.reserve(slots_.empty() ? 64 : slots_.size() * 2);
            owners_.reserve(slots_.capacity());
            // Every slot may end up free at once: room for them all, so
            // ending a routine never grows the list.
            free_.reserve(slots_.capacity());
        }
        slots_.emplace_back();
        owners_.push_back(nullptr);
    }
    Slot& slot = slots_[index];
    slot.handle = h;
    slot.owner = owner;
    owners_[index] = owner;
    slot.inUse = true;
    slot.resuming = false;
    slot.stopRequested = false;
    slot.name.assign(name.data(), name.size());
    if (owner) ++owner->routines_;
    ++running_;
    // Built before Resume, which may grow the table and leave slot dangling, or end the routine
    // and raise the generation. A routine that ends before its first wait therefore returns a
    // handle that is already stale.
    RoutineHandle result{index, slot.generation};
    Resume(index);
    return result;
}

void RoutineScheduler::Resume(std::uint32_t index) {
    slots_[index].resuming = true;
    Routine::Handle h = slots_[index].handle;
    h.resume();
    Slot& slot = slots_[index];
    slot.resuming = false;
    // A stop asked for during the resume takes effect here, once the coroutine is suspended again.
    if (slot.stopRequested || h.done()) Free(index);
}

// Runs twice for a routine stopped while resuming, from Stop and later from Free. Clearing the
// owner makes the second call harmless, so the count drops once.
void RoutineScheduler::Disown(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (slot.owner) --slot.owner->routines_;
    slot.owner = nullptr;
    owners_[index] = nullptr;
}

void RoutineScheduler::Free(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.inUse) return;
    if (slot.handle) slot.handle.destroy();
    slot.handle = {};
    Disown(index);
    slot.inUse = false;
    slot.stopRequested = false;
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(index);
    --running_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle || handle.index >= slots_.size()) return;
    Slot& slot = slots_[handle.index];
    if (!slot.inUse || slot.generation != handle.generation) return;
    // A coroutine may only be destroyed while suspended, so a routine that stops itself, directly
    // or through a call it makes, is only marked. Its owner is let go at once.
    if (slot.resuming) {
        slot.stopRequested = true;
        Disown(handle.index);
    } else {
        Free(handle.index);
    }
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    // Stop lowers routines_ through Disown in both of its branches, so the walk can end as soon as
    // the count reaches 0.
    if (!owner) return;
    // Only a slot in use has an owner in owners_.
    for (std::uint32_t i = 0; i < owners_.size() && owner->routines_ > 0; ++i) {
        if (owners_[i] == owner) Stop({i, slots_[i].generation});
    }
}

void RoutineScheduler::StopNamed(const Behaviour* owner, std::string_view name) {
    if (!owner) return;
    for (std::uint32_t i = 0; i < owners_.size() && owner->routines_ > 0; ++i) {
        if (owners_[i] == owner && slots_[i].name == name) Stop({i, slots_[i].generation});
    }
}

void RoutineScheduler::StopAllEverything() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].inUse) Stop({i, slots_[i].generation});
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle || handle.index >= slots_.size()) return false;
    const Slot& slot = slots_[handle.index];
    // A routine marked to stop already counts as ended, even while it still runs to its next wait.
    return slot.inUse && slot.generation == handle.generation && !slot.stopRequested;
}

void RoutineScheduler::Tick() {
    const std::int64_t frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    // Routines started during the walk may land in new slots, which this count leaves out, or in
    // reused ones, where wakeFrame holds them back: a wait begun in frame 10 has wakeFrame 11.
    const std::size_t count = slots_.size();
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!slots_[i].inUse || slots_[i].resuming) continue;
        const auto& p = slots_[i].handle.promise();
        // Both conditions must hold. With a wakeTime of 2.0, a clock at 1.9999995 is close enough
        // to resume.
        if (frame < p.wakeFrame || now + kTimeEpsilon < p.wakeTime) continue;
        Resume(i);
    }
}

}  // namespace engine
