// Coroutine frame pool and the two waits.
#include "engine/core/Routine.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Frames are recycled by size class (64-byte steps); sizes above the
// largest class go to the heap.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;

struct FramePool {
    std::vector<void*> free[kClasses];
    ~FramePool() {
        for (auto& list : free) {
            for (void* p : list) ::operator delete(p);
        }
    }
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    auto& list = Pool().free[c];
    if (!list.empty()) {
        void* p = list.back();
        list.pop_back();
        return p;
    }
    if (list.capacity() == 0) list.reserve(64);
    return ::operator new(c * kClassBytes);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    Pool().free[c].push_back(p);
}

void Routine::promise_type::unhandled_exception() {
    Debug::Log("routine ended by an unhandled exception");
    std::abort();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wakeTime = Time::timeAsDouble() + static_cast<double>(seconds);
    h.promise().wakeFrame = Time::frameCount() + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wakeTime = 0;
    h.promise().wakeFrame = Time::frameCount() + 1;
}

}  // namespace engine
