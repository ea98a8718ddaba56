#include "engine/render/components/FloatOnSea.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SeaWaves.h"

#include <cmath>

namespace engine {

void FloatOnSea::LateUpdate() {
    const float waveHeight = sea ? sea->GetMaterial().GetFloat("_WaveHeight", kDefaultWaveHeight) : kDefaultWaveHeight;
    const float now = Time::time();
    Transform& t = GetTransform();
    Vec3 p = t.Position();
    // The heading as the game left it: the bow is tipped up or down along
    // the water, never turned, so where it points on the water stays
    // exactly where the game (or a finger) pointed it.
    const Vec3 forward = t.Forward();
    const float heading = std::atan2(forward.x, forward.z);
    const Vec2 ahead(std::sin(heading), std::cos(heading));
    const Vec2 across(ahead.y, -ahead.x);
    float alongX = 0;
    float alongZ = 0;
    SeaSurfaceSlope(p.x, p.z, now, waveHeight, alongX, alongZ);
    const Vec2 slope(alongX, alongZ);
    const float middle = SeaSurfaceHeight(p.x, p.z, now, waveHeight);
    float height = middle;
    float pitch = glm::dot(slope, ahead);  // rise per unit towards the bow
    if (length > 0) {
        // The straight line nearest the water at stern, middle and bow.
        const Vec2 half = ahead * (length * 0.5f);
        const float bow = SeaSurfaceHeight(p.x + half.x, p.z + half.y, now, waveHeight);
        const float stern = SeaSurfaceHeight(p.x - half.x, p.z - half.y, now, waveHeight);
        height = (bow + middle + stern) / 3.0f;
        pitch = (bow - stern) / length;
    }
    p.y = rideHeight + height;
    t.SetPosition(p);
    if (!(lean > 0)) return;
    const Vec2 rise = (ahead * pitch + across * glm::dot(slope, across)) * lean;
    const Vec3 up = glm::normalize(Vec3(-rise.x, 1.0f, -rise.y));
    const Vec3 bow = glm::normalize(Vec3(ahead.x, -(up.x * ahead.x + up.z * ahead.y) / up.y, ahead.y));
    t.SetRotation(math::LookRotation(bow, up));
}

}  // namespace engine
