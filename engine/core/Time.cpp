// Advancing the game clock.
#include "engine/core/Time.h"

namespace engine {

// Advances shared static clock state by non-negative steps; a reset leaves the fixed step length
// as last set.
void Time::Reset() {
    now_ = 0;
    deltaTime_ = 0;
    frameCount_ = 0;
    inFixedStep_ = false;
    paused_ = false;
}

void Time::BeginFrame(float dt) {
    if (dt < 0) dt = 0;
    deltaTime_ = dt;
    now_ += dt;
    ++frameCount_;
}

}  // namespace engine
