// Hands the ad network's events to the frame loop where the network has no
// thread of its own (the web build, the headless runner, tests), on the
// game clock, so a scripted run sees them on the same frames every time:
// at the start of a frame what fell due since the last one, and at its end
// what the frame's own taps and updates set off.
#pragma once

#include "engine/core/SceneSystem.h"

namespace engine {
class Scene;
}

class AdPump : public engine::SceneSystem {
public:
    explicit AdPump(engine::Scene& scene);
    void OnFrameStart() override;
    void OnFrameEnd() override;
};
