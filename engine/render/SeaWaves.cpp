/*
 * Sums the kSeaSwells sines, each moving with time, and scales the total by waveHeight; the slope
 * is that same sum differentiated.
 */
#include "engine/render/SeaWaves.h"

#include <cmath>

namespace engine {

float SeaSurfaceHeight(float x, float z, float time, float waveHeight) {
    float h = 0;
    for (const SeaSwell& s : kSeaSwells) h += std::sin(x * s.kx + z * s.kz + time * s.speed) * s.amplitude;
    return h * waveHeight;
}

void SeaSurfaceSlope(float x, float z, float time, float waveHeight, float& alongX, float& alongZ) {
    alongX = 0;
    alongZ = 0;
    for (const SeaSwell& s : kSeaSwells) {
        // The derivative's shared factor; multiplying by kx or kz completes it for each axis.
        const float c = std::cos(x * s.kx + z * s.kz + time * s.speed) * s.amplitude * waveHeight;
        alongX += c * s.kx;
        alongZ += c * s.kz;
    }
}

}  // namespace engine
