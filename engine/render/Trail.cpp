// Trail point bookkeeping.
#include "engine/render/Trail.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kClockRebase = 128.0f;

}  // namespace

Trail::Trail() : Trail(TrailSettings{}) {}

Trail::Trail(TrailSettings settings) : settings_(settings) {
    if (settings_.maxPoints < 2) {
        Debug::Log("Trail: maxPoints must be at least 2; using 2");
        settings_.maxPoints = 2;
    }
    if (!(settings_.time > 0.0f)) {
        Debug::Log("Trail: time must be above 0; using 0.5 s");
        settings_.time = 0.5f;
    }
    points_.reserve(static_cast<std::size_t>(settings_.maxPoints));
}

void Trail::Update(glm::vec3 head, float dt) {
    clock_ += dt > 0.0f ? dt : 0.0f;
    if (clock_ >= kClockRebase) {
        // Moved back together by a power of two: every age stays exact.
        clock_ -= kClockRebase / 2.0f;
        for (TrailPoint& p : points_) p.laid -= kClockRebase / 2.0f;
    }
    std::size_t firstAlive = 0;
    while (firstAlive < points_.size() && AgeOf(points_[firstAlive]) >= settings_.time) {
        ++firstAlive;
    }
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(firstAlive));
    if (!emitting_) {
        return;
    }
    if (points_.size() >= 2) {
        const glm::vec3 previous = points_[points_.size() - 2].position;
        const glm::vec3 delta = head - previous;
        // The head moves on its own until it is far enough from the last
        // point to stay behind as a point of its own.
        points_.back() = {head, clock_};
        if (glm::dot(delta, delta) < settings_.minVertexDistance * settings_.minVertexDistance) {
            return;
        }
    }
    if (points_.size() == static_cast<std::size_t>(settings_.maxPoints)) {
        points_.erase(points_.begin());
    }
    points_.push_back({head, clock_});
}

glm::vec4 Trail::ColourAt(float age) const {
    return glm::mix(settings_.colourStart, settings_.colourEnd, std::clamp(age / settings_.time, 0.0f, 1.0f));
}

float Trail::WidthAt(float age) const {
    const float t = std::clamp(age / settings_.time, 0.0f, 1.0f);
    return settings_.widthStart + (settings_.widthEnd - settings_.widthStart) * t;
}

}  // namespace engine
