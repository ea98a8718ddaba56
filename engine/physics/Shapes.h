// Collision shapes in world space: the pose an owner gives a shape, and the
// oriented boxes, spheres and bounds the overlap tests work on.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

enum class ShapeKind : unsigned char { Box, Sphere };

// Where a shape's owner is in the world. The scale is the owner's lossy
// world scale: shear from non-uniformly scaled rotated parents is dropped.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// A box of any orientation: `axes` holds the box's unit x, y and z axes as
// columns.
struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.0f};
};

struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

// A box given in its owner's space (centre and half-extents), placed by the
// owner's pose: the centre and extents scale with the owner.
OrientedBox PlaceBox(const Pose& pose, const glm::vec3& centre, const glm::vec3& halfExtents);
// A sphere given in its owner's space; its radius grows with the largest
// scale component, so it stays a sphere.
Sphere PlaceSphere(const Pose& pose, const glm::vec3& centre, float radius);

Aabb BoundsOf(const OrientedBox& box);
Aabb BoundsOf(const Sphere& sphere);

// Touching bounds overlap. Bitwise rather than short-circuit: the broad
// phase asks this of so many pairs that the branches mispredict.
inline bool Overlaps(const Aabb& a, const Aabb& b) {
    return (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.y <= b.max.y) & (b.min.y <= a.max.y) &
           (a.min.z <= b.max.z) & (b.min.z <= a.max.z);
}

}  // namespace engine
