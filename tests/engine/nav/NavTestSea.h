// Island layouts and small seas the navigation tests share.
#pragma once

#include "engine/nav/IslandShape.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavWorld.h"

#include <vector>

namespace navtest {

// A U-shaped island centred on `centre`, open towards -z: a ship coming
// from -z that steers straight at a point behind it runs into the pocket.
inline std::vector<engine::IslandShape> UIsland(glm::vec2 centre) {
    return {
        engine::IslandShape::Box(centre + glm::vec2(0.0f, 10.0f), {15.0f, 2.0f}, 0.0f),
        engine::IslandShape::Box(centre + glm::vec2(-13.0f, 0.0f), {2.0f, 12.0f}, 0.0f),
        engine::IslandShape::Box(centre + glm::vec2(13.0f, 0.0f), {2.0f, 12.0f}, 0.0f),
    };
}

inline engine::NavGridSettings SeaSettings() { return {100.0f, 1.0f, 1.5f}; }

// Runs the crowd at 30 steps a second until `done` or `seconds` pass.
template <typename Done>
float RunUntil(engine::NavCrowd& crowd, float seconds, Done done) {
    const float dt = 1.0f / 30.0f;
    float t = 0.0f;
    while (t < seconds && !done()) {
        crowd.Step(dt);
        t += dt;
    }
    return t;
}

}  // namespace navtest
