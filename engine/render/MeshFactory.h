// Procedural meshes in the game's one low-poly, flat-shaded look. Lengths
// run along +z (bow forward), heights along +y with the waterline at y = 0.
// Team-coloured parts carry a full tint mask so one mesh serves both sides.
#pragma once

#include "engine/render/Mesh.h"

#include <cstdint>

namespace engine {

struct HullParams {
    float length = 10.0f;
    float beam = 2.4f;
    float height = 1.0f;  // deck height above the waterline amidships
};

struct IslandParams {
    float radius = 8.0f;
    float height = 4.0f;
    std::uint32_t seed = 1;
    int rocks = 4;
    int trees = 5;
};

class MeshFactory {
public:
    static Mesh Hull(const HullParams& params);
    // Deckhouse, bridge, funnel and mast, standing on y = 0.
    static Mesh Superstructure(float width, float length, float height);
    // Gun house standing on y = 0.
    static Mesh Turret(float radius, float height);
    // A gun barrel from the origin along +z.
    static Mesh Barrel(float length, float radius);
    static Mesh Box(glm::vec3 size, std::uint32_t rgba);
    // Upright, from y = 0 to y = height.
    static Mesh Cylinder(float radius, float height, int segments, std::uint32_t rgba);
    static Mesh Sphere(float radius, int rings, int segments, std::uint32_t rgba);
    // Beach, grass, a rocky hill, trees and rocks in the water; the same seed
    // gives the same island.
    static Mesh Island(const IslandParams& params);
    // Standing on its edge, facing +z, centred on the origin.
    static Mesh GoldCoin(float radius, float thickness);
    static Mesh RepairCross(float size, float thickness);
    // Flat grid on y = 0 centred on the origin, `cells` quads a side, for the sea shader.
    static Mesh SeaTile(float size, int cells);
};

}  // namespace engine
