#include "engine/render/components/FloatOnSea.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SeaWaves.h"

namespace engine {

void FloatOnSea::LateUpdate() {
    const float waveHeight = sea ? sea->GetMaterial().GetFloat("_WaveHeight", kDefaultWaveHeight) : kDefaultWaveHeight;
    Transform& t = GetTransform();
    Vec3 p = t.Position();
    p.y = rideHeight + SeaSurfaceHeight(p.x, p.z, Time::time(), waveHeight);
    t.SetPosition(p);
}

}  // namespace engine
