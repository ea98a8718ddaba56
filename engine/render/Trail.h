// A trail left behind a moving object (shell trails, wakes): points dropped
// as the head moves, each with the time it was laid on the trail's own
// clock, fading out after a time; drawn by the Renderer as a camera-facing
// ribbon. A step ages every point at once by moving the clock.
#pragma once

#include "engine/render/RenderTypes.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

struct TrailSettings {
    float time = 0.6f;  // seconds a point lives
    float minVertexDistance = 0.4f;
    float widthStart = 0.3f;
    float widthEnd = 0.0f;
    glm::vec4 colourStart{1.0f};
    glm::vec4 colourEnd{1.0f, 1.0f, 1.0f, 0.0f};
    int maxPoints = 64;
    BlendMode blend = BlendMode::Alpha;
    // Lay the ribbon flat on the water (wakes) instead of facing the camera.
    bool flat = false;
};

struct TrailPoint {
    glm::vec3 position;
    float laid;  // on the trail's clock
};

class Trail {
public:
    Trail();
    explicit Trail(TrailSettings settings);

    const TrailSettings& Settings() const { return settings_; }
    // While off, no points are added; the old ones still fade away.
    void SetEmitting(bool on) { emitting_ = on; }
    bool IsEmitting() const { return emitting_; }
    void Clear() { points_.clear(); }

    // Ages the points and, while emitting, follows the head to `head`.
    void Update(glm::vec3 head, float dt);

    // Oldest first; the newest is the head.
    const std::vector<TrailPoint>& Points() const { return points_; }
    float AgeOf(const TrailPoint& p) const { return clock_ - p.laid; }
    glm::vec4 ColourAt(float age) const;
    float WidthAt(float age) const;

private:
    TrailSettings settings_;
    std::vector<TrailPoint> points_;
    float clock_ = 0.0f;  // moved back with the points now and then, to keep its precision
    bool emitting_ = true;
};

}  // namespace engine
