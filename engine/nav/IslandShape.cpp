// Island footprints and their distance queries, used when rasterising a
// layout into a walkable grid.
#include "engine/nav/IslandShape.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace engine {

namespace {

// Builds circle, box and polygon footprints through factories that check their input, store the
// shape and then compute its bounds. Input that fails the checks is logged and gives a shape of
// kind None, which keeps its inverted bounds and is infinitely far from every point, so it adds
// nothing to a union. Distance queries branch on the kind and work on the plane, where a vector's
// y holds the z coordinate.
bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float lengthSq = glm::dot(ab, ab);
    // Clamping keeps the nearest point between the two ends. An edge of zero length would divide
    // by zero, so it is measured as the single point a.
    const float t = lengthSq > 0.0f ? glm::clamp(glm::dot(p - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

IslandShape IslandShape::Circle(glm::vec2 centre, float radius) {
    IslandShape shape;
    if (!Finite(centre) || !std::isfinite(radius) || radius <= 0.0f) {
        Debug::Log("Nav: island circle ignored, radius " + std::to_string(radius) + " or centre is not usable");
        return shape;
    }
    shape.kind_ = Kind::Circle;
    shape.centre_ = centre;
    shape.radius_ = radius;
    shape.ComputeBounds();
    return shape;
}

IslandShape IslandShape::Box(glm::vec2 centre, glm::vec2 halfExtents, float yawDegrees) {
    IslandShape shape;
    if (!Finite(centre) || !Finite(halfExtents) || !std::isfinite(yawDegrees) || halfExtents.x <= 0.0f ||
        halfExtents.y <= 0.0f) {
        Debug::Log("Nav: island box ignored, its centre, size or yaw is not usable");
        return shape;
    }
    const float yaw = glm::radians(yawDegrees);
    shape.kind_ = Kind::Box;
    shape.centre_ = centre;
    shape.halfExtents_ = halfExtents;
    // Local +x and +z after the yaw, in (x, z).
    shape.axisX_ = {std::cos(yaw), -std::sin(yaw)};
    // At a yaw of 90 degrees axisX_ is (0, -1) and axisZ_ is (1, 0), so local +z points along +x.
    // Both stay unit length and perpendicular, which Distance needs to project with plain dot
    // products.
    shape.axisZ_ = {std::sin(yaw), std::cos(yaw)};
    shape.ComputeBounds();
    return shape;
}

IslandShape IslandShape::Polygon(std::vector<glm::vec2> outline) {
    IslandShape shape;
    bool usable = outline.size() >= 3;
    for (const glm::vec2& p : outline) {
        usable = usable && Finite(p);
    }
    if (!usable) {
        Debug::Log("Nav: island polygon ignored, it needs at least 3 finite points (has " +
                   std::to_string(outline.size()) + ")");
        return shape;
    }
    shape.kind_ = Kind::Polygon;
    shape.outline_ = std::move(outline);
    shape.ComputeBounds();
    return shape;
}

void IslandShape::ComputeBounds() {
    switch (kind_) {
    case Kind::None:
        break;
    case Kind::Circle:
        boundsMin_ = centre_ - glm::vec2(radius_);
        boundsMax_ = centre_ + glm::vec2(radius_);
        break;
    case Kind::Box: {
        // Sums how far each turned half-axis reaches along x and z. Half extents (4, 2) at 90
        // degrees give a reach of (2, 4).
        const glm::vec2 reach = glm::abs(axisX_) * halfExtents_.x + glm::abs(axisZ_) * halfExtents_.y;
        boundsMin_ = centre_ - reach;
        boundsMax_ = centre_ + reach;
        break;
    }
    case Kind::Polygon:
        // Starts from a real point, because the default bounds of 1 and -1 would otherwise stretch
        // the result. Polygon has made sure the outline is not empty.
        boundsMin_ = outline_.front();
        boundsMax_ = outline_.front();
        for (const glm::vec2& p : outline_) {
            boundsMin_ = glm::min(boundsMin_, p);
            boundsMax_ = glm::max(boundsMax_, p);
        }
        break;
    }
}

float IslandShape::Distance(glm::vec2 point) const {
    switch (kind_) {
    case Kind::None:
        return std::numeric_limits<float>::infinity();
    case Kind::Circle:
        return std::max(0.0f, glm::length(point - centre_) - radius_);
    case Kind::Box: {
        const glm::vec2 d = point - centre_;
        const glm::vec2 local{glm::dot(d, axisX_), glm::dot(d, axisZ_)};
        // Folds the box into one quadrant; axes within the box count as 0. With half extents (4,
        // 2), a local point (7, -6) leaves (3, 4), a distance of 5.
        const glm::vec2 outside = glm::max(glm::abs(local) - halfExtents_, glm::vec2(0.0f));
        return glm::length(outside);
    }
    case Kind::Polygon: {
        bool inside = false;
        float nearest = std::numeric_limits<float>::infinity();
        const std::size_t n = outline_.size();
        // j trails i by one and starts at the last point, so the closing edge is included.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const glm::vec2 a = outline_[i];
            const glm::vec2 b = outline_[j];
            // Counts edges crossed by a ray towards +x; an odd count means inside, whatever the
            // winding. The first test treats each edge as half-open, so a shared corner is not
            // counted twice, and it rules out level edges before the division by b.y - a.y.
            if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
            nearest = std::min(nearest, SegmentDistance(point, a, b));
        }
        return inside ? 0.0f : nearest;
    }
    }
    return std::numeric_limits<float>::infinity();
}

}  // namespace engine
