#include "engine/render/SeaWaves.h"

#include <cmath>

namespace engine {

float SeaSurfaceHeight(float x, float z, float time, float waveHeight) {
    float h = 0;
    for (const SeaSwell& s : kSeaSwells) h += std::sin(x * s.kx + z * s.kz + time * s.speed) * s.amplitude;
    return h * waveHeight;
}

}  // namespace engine
