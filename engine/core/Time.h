// The game clock: seconds since start, the frame's time step, the frame
// counter and the fixed physics step. The frame loop advances it; nothing
// reads the wall clock, so every run with the same inputs is the same. The
// game can pause it: frames go on (input, UI, drawing) but the clock holds.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static float time() { return static_cast<float>(now_); }
    static double timeAsDouble() { return now_; }
    // The current frame's step; inside FixedUpdate, the fixed step.
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static std::int64_t frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixedStep_; }

    // A paused game keeps taking taps, but from the next frame on its clock
    // holds and no fixed step, Update, routine or LateUpdate runs, so
    // everything resumes where it stood. A new engine starts unpaused.
    static bool paused() { return paused_; }
    static void SetPaused(bool on) { paused_ = on; }

    // Frame loop and tests only.
    static void Reset();
    static void BeginFrame(float dt);
    static void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
    static void SetInFixedStep(bool v) { inFixedStep_ = v; }

private:
    static inline double now_ = 0;
    static inline float deltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline std::int64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
    static inline bool paused_ = false;
};

}  // namespace engine
