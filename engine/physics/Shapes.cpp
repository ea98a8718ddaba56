// Placing shapes in the world and bounding them.
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

OrientedBox PlaceBox(const Pose& pose, const glm::vec3& centre, const glm::vec3& halfExtents) {
    OrientedBox box;
    box.axes = glm::mat3_cast(pose.rotation);
    box.center = pose.position + box.axes * (pose.scale * centre);
    box.halfExtents = glm::abs(pose.scale * halfExtents);
    return box;
}

Sphere PlaceSphere(const Pose& pose, const glm::vec3& centre, float radius) {
    const glm::vec3 s = glm::abs(pose.scale);
    Sphere sphere;
    sphere.center = pose.position + glm::mat3_cast(pose.rotation) * (pose.scale * centre);
    sphere.radius = std::abs(radius) * std::max(s.x, std::max(s.y, s.z));
    return sphere;
}

Aabb BoundsOf(const OrientedBox& box) {
    // The box's reach along each world axis is the sum of its half-extents
    // projected onto that axis.
    const glm::mat3& a = box.axes;
    const glm::vec3& e = box.halfExtents;
    const glm::vec3 reach = glm::abs(a[0]) * e.x + glm::abs(a[1]) * e.y + glm::abs(a[2]) * e.z;
    return {box.center - reach, box.center + reach};
}

Aabb BoundsOf(const Sphere& sphere) {
    const glm::vec3 r(sphere.radius);
    return {sphere.center - r, sphere.center + r};
}

}  // namespace engine
