// Trail point bookkeeping.
#include "engine/render/Trail.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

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
    const float step = dt > 0.0f ? dt : 0.0f;
    std::size_t firstAlive = 0;
    for (TrailPoint& p : points_) {
        p.age += step;
    }
    while (firstAlive < points_.size() && points_[firstAlive].age >= settings_.time) {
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
        points_.back() = {head, 0.0f};
        if (glm::dot(delta, delta) < settings_.minVertexDistance * settings_.minVertexDistance) {
            return;
        }
    }
    if (points_.size() == static_cast<std::size_t>(settings_.maxPoints)) {
        points_.erase(points_.begin());
    }
    points_.push_back({head, 0.0f});
}

glm::vec4 Trail::ColourAt(float age) const {
    return glm::mix(settings_.colourStart, settings_.colourEnd, std::clamp(age / settings_.time, 0.0f, 1.0f));
}

float Trail::WidthAt(float age) const {
    const float t = std::clamp(age / settings_.time, 0.0f, 1.0f);
    return settings_.widthStart + (settings_.widthEnd - settings_.widthStart) * t;
}

}  // namespace engine
