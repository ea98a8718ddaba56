// The footprint of one island (or one piece of it) on a sea tile, in
// tile-local XZ metres. A layout's islands are a union of these, so a C- or
// U-shaped island is either one concave polygon or several boxes.
#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class IslandShape {
public:
    enum class Kind { None, Circle, Box, Polygon };

    static IslandShape Circle(glm::vec2 centre, float radius);
    // yawDegrees turns the box like a transform's yaw: +z towards +x.
    static IslandShape Box(glm::vec2 centre, glm::vec2 halfExtents, float yawDegrees);
    // A simple polygon in either winding; concave outlines are fine.
    static IslandShape Polygon(std::vector<glm::vec2> outline);

    Kind GetKind() const { return kind_; }
    // 0 inside the footprint, else the distance to its outline.
    float Distance(glm::vec2 point) const;
    // Axis-aligned bounds of the footprint; empty (min > max) for Kind::None.
    glm::vec2 BoundsMin() const { return boundsMin_; }
    glm::vec2 BoundsMax() const { return boundsMax_; }

private:
    IslandShape() = default;
    void ComputeBounds();

    Kind kind_ = Kind::None;
    glm::vec2 centre_{0.0f};
    float radius_ = 0.0f;
    glm::vec2 halfExtents_{0.0f};
    glm::vec2 axisX_{1.0f, 0.0f};
    glm::vec2 axisZ_{0.0f, 1.0f};
    std::vector<glm::vec2> outline_;
    glm::vec2 boundsMin_{1.0f};
    glm::vec2 boundsMax_{-1.0f};
};

}  // namespace engine
