// Fences after frames, and waits on the oldest before drawing another.
#include "engine/render/FramePacer.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The fences form a ring: oldest_ is the next to wait on, and count_ slots from there are in use.
// Each frame calls WaitForRoom, draws, swaps, then calls Queued. This limit keeps a stuck GPU from
// hanging the caller for good.
constexpr std::uint64_t kLongestWaitNs = 1'000'000'000;

}  // namespace

FramePacer::FramePacer(int framesInFlight) : limit_(std::clamp(framesInFlight, 1, kMaxFramesInFlight)) {}

// Deletes without waiting, but needs the GL context current unless Forget has emptied the ring.
FramePacer::~FramePacer() {
    while (count_ > 0) {
        glDeleteSync(fences_[static_cast<std::size_t>(oldest_)]);
        oldest_ = (oldest_ + 1) % kMaxFramesInFlight;
        --count_;
    }
}

void FramePacer::RetireOldest() {
    GLsync& fence = fences_[static_cast<std::size_t>(oldest_)];
    // The flush bit sends the fence to the GPU; left unflushed, it might never signal.
    const GLenum result = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWaitNs);
    if (result == GL_TIMEOUT_EXPIRED) {
        Debug::Log("FramePacer: the GPU did not finish a frame within a second; not waiting for it any longer");
    } else if (result == GL_WAIT_FAILED) {
        Debug::Log("FramePacer: waiting for a frame failed; not waiting for it any longer");
    }
    // Let go whatever the result, so that WaitForRoom's loop ends.
    glDeleteSync(fence);
    fence = nullptr;
    oldest_ = (oldest_ + 1) % kMaxFramesInFlight;
    --count_;
}

void FramePacer::WaitForRoom() {
    while (count_ >= limit_) RetireOldest();
}

void FramePacer::Queued() {
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (fence == nullptr) {
        Debug::Log("FramePacer: no fence could be made; this frame is not counted");
        return;
    }
    if (count_ == kMaxFramesInFlight) {
        // Only when the caller drew without waiting: the oldest is let go
        // rather than forgotten.
        glDeleteSync(fences_[static_cast<std::size_t>(oldest_)]);
        oldest_ = (oldest_ + 1) % kMaxFramesInFlight;
        --count_;
    }
    // With oldest_ 3 and count_ 2, the new fence goes in slot 1.
    fences_[static_cast<std::size_t>((oldest_ + count_) % kMaxFramesInFlight)] = fence;
    ++count_;
}

// Nothing is deleted: the handles belonged to the lost context.
void FramePacer::Forget() {
    fences_.fill(nullptr);
    oldest_ = 0;
    count_ = 0;
}

}  // namespace engine
