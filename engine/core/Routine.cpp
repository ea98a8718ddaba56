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
// largest class go to the heap. A class's frames are made in blocks, each as
// many frames as the class already has (at least kBlockFrames), and the
// small classes every routine of the game fits get their first block when
// the pool is made, with the first scene: a battle that starts more routines
// at once than ever before takes frames it already has.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;
constexpr std::size_t kBlockFrames = 32;
constexpr std::size_t kClassesMadeAhead = 4;

struct FramePool {
    std::vector<void*> free[kClasses];
    std::size_t made[kClasses] = {};
    std::vector<void*> blocks;

    FramePool() {
        blocks.reserve(64);
        for (std::size_t c = 1; c <= kClassesMadeAhead; ++c) Grow(c);
    }
    ~FramePool() {
        for (void* block : blocks) ::operator delete(block);
    }
    // Another block of frames for class c; the free list has room for every
    // frame of the class, so giving one back never allocates.
    void Grow(std::size_t c) {
        const std::size_t count = made[c] > kBlockFrames ? made[c] : kBlockFrames;
        char* block = static_cast<char*>(::operator new(count * c * kClassBytes));
        blocks.push_back(block);
        made[c] += count;
        free[c].reserve(made[c]);
        for (std::size_t i = count; i-- > 0;) free[c].push_back(block + i * c * kClassBytes);
    }
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 1 : (size + kClassBytes - 1) / kClassBytes; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    FramePool& pool = Pool();
    auto& list = pool.free[c];
    if (list.empty()) pool.Grow(c);
    void* p = list.back();
    list.pop_back();
    return p;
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
