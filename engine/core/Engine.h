// The frame loop every platform drives: a scene switch asked for between
// frames, input and UI events, Start, fixed steps (FixedUpdate, then
// physics), Update, routines, LateUpdate, the end of the frame, then
// destroyed objects and the scene switch asked for during the frame; a scene
// that comes in then runs its Starts at once, before the platform draws the
// frame, so its first picture is the one they set up. A paused frame
// (Time::paused) keeps the input, UI events, Start and the end of the frame,
// and skips the fixed steps, Update, routines and LateUpdate.
#pragma once

#include <cstdint>

namespace engine {

struct EngineSettings {
    float fixedDeltaTime = 0.02f;
    // At most this many fixed steps in one frame, so a long stall does not
    // snowball into ever longer frames.
    int maxFixedStepsPerFrame = 8;
    std::uint64_t seed = 1;
};

class Engine {
public:
    // Resets the clock, the scenes and the random seed.
    static void Init(const EngineSettings& settings = {});
    static void Frame(float dt);
    static void Shutdown();
    static const EngineSettings& Settings();
    static int FixedStepsLastFrame();
};

}  // namespace engine
