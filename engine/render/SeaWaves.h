// The built-in sea's swell as its shader raises the water, for things that
// float on it: the surface's height over a point of the sea at a time. The
// sea shader's Waves() is the same sum of these three (a test reads the
// shader's text for their numbers, so the two cannot drift apart).
#pragma once

namespace engine {

struct SeaSwell {
    float kx, kz;      // across the sea, radians a unit
    float speed;       // radians a second
    float amplitude;   // share of the sea's wave height
};

inline constexpr SeaSwell kSeaSwells[3] = {
    {0.11f, 0.05f, 1.1f, 0.55f}, {-0.07f, 0.13f, 1.5f, 0.35f}, {0.23f, -0.19f, 2.3f, 0.18f}};

// The wave height a sea has unless its scene gives one.
inline constexpr float kDefaultWaveHeight = 0.55f;

// Open water's height at (x, z); near a shore the shader calms the swell.
float SeaSurfaceHeight(float x, float z, float time, float waveHeight);
// How steeply that height rises along x and along z there and then.
void SeaSurfaceSlope(float x, float z, float time, float waveHeight, float& alongX, float& alongZ);

}  // namespace engine
