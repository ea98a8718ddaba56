// Hands the ad network's events to the frame loop where the network has no
// thread of its own (the web build, the headless runner, tests): at the
// start of every frame of a scene that shows ads, on the game clock, so a
// scripted run sees them on the same frames every time.
#pragma once

#include "engine/core/SceneSystem.h"

namespace engine {
class Scene;
}

class AdPump : public engine::SceneSystem {
public:
    explicit AdPump(engine::Scene& scene);
    void OnFrameStart() override;
};
