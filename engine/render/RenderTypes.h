// Small value types shared by the renderer's API: handles, blending, light,
// fog, sea foam sources and frame statistics.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

// Handles given out by the Renderer; 0 is never a valid one.
using MeshId = std::uint32_t;
using TextureId = std::uint32_t;

enum class BlendMode : std::uint8_t { Opaque, Alpha, Additive };

struct SceneLighting {
    glm::vec3 towardsLight = glm::normalize(glm::vec3(0.45f, 0.8f, -0.35f));
    glm::vec3 lightColour{1.0f, 0.96f, 0.88f};
    glm::vec3 skyAmbient{0.42f, 0.5f, 0.6f};
    glm::vec3 groundAmbient{0.22f, 0.24f, 0.28f};
    glm::vec3 fogColour{0.66f, 0.8f, 0.9f};
    float fogStart = 60.0f;
    float fogEnd = 190.0f;
};

// What makes foam on the sea: islands as circles (x, z, radius) and wake
// points behind ships (x, z, radius, strength 0..1).
struct SeaFoam {
    static constexpr int kMaxIslands = 32;
    static constexpr int kMaxWakes = 32;
    glm::vec3 islands[kMaxIslands]{};
    glm::vec4 wakes[kMaxWakes]{};
    int islandCount = 0;
    int wakeCount = 0;

    bool AddIsland(glm::vec3 island) {
        if (islandCount >= kMaxIslands) {
            return false;
        }
        islands[islandCount++] = island;
        return true;
    }
    bool AddWake(glm::vec4 wake) {
        if (wakeCount >= kMaxWakes) {
            return false;
        }
        wakes[wakeCount++] = wake;
        return true;
    }
};

struct FrameStats {
    int drawCalls = 0;
    long long triangles = 0;
    // Vertices given to the vertex stage (an indexed mesh's shared ones
    // counted once an instance), and those of them the sea's.
    long long vertices = 0;
    long long seaVertices = 0;
    int instances = 0;
    // Instances submitted but not drawn: wholly outside the camera's view.
    int culledInstances = 0;
    int particles = 0;
};

}  // namespace engine
