// Keeps the GPU at most a few frames behind the CPU. A driver queues whole
// frames while the CPU runs ahead, each with its own copies of the frame's
// buffers, so memory grows with every frame the GPU lags; a fence after each
// frame and a wait on the oldest before the next one is drawn bounds that.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>

namespace engine {

class FramePacer {
public:
    static constexpr int kMaxFramesInFlight = 4;

    // `framesInFlight` is clamped to 1..kMaxFramesInFlight.
    explicit FramePacer(int framesInFlight = 2);
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    // Before a frame is drawn: waits until fewer than the limit are still
    // queued (for the oldest a second at most: a fence that never comes
    // back is logged and let go).
    void WaitForRoom();
    // After the frame's last command (its swap): the frame is queued.
    void Queued();
    // The GL context is gone, and its fences with it.
    void Forget();

    int InFlight() const { return count_; }
    int Limit() const { return limit_; }

private:
    void RetireOldest();

    std::array<GLsync, kMaxFramesInFlight> fences_{};
    int oldest_ = 0;
    int count_ = 0;
    int limit_ = 2;
};

}  // namespace engine
