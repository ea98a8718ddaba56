// Rotation helpers on top of glm.
#include "engine/core/MathTypes.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

// Converts between Euler degrees and quaternions, and steps rotations, points and numbers towards
// a goal. A vector is turned about z first, then x, then y, and ToEuler undoes exactly that order,
// so the two must change together.
Quat FromEuler(const Vec3& degrees) {
    Vec3 r = glm::radians(degrees);
    Quat qy = glm::angleAxis(r.y, Up);
    Quat qx = glm::angleAxis(r.x, Right);
    Quat qz = glm::angleAxis(r.z, Forward);
    return qy * qx * qz;
}

Vec3 ToEuler(const Quat& q) {
    // Inverse of FromEuler (y * x * z order).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; element m[2][1] (column 2, row 1) is -sin(x).
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees, y and z turn about the same axis and cannot be told apart, so y
        // takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0) deg[i] += 360.0f;
        // A tiny negative angle plus 360 can round to 360 itself; this brings it back to 0.
        if (deg[i] >= 360.0f) deg[i] -= 360.0f;
    }
    return deg;
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // With up parallel to forward the cross product vanishes, so another axis stands in.
        r = glm::cross(std::abs(f.y) < 0.99f ? Up : Right, f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps acos in range.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= 1e-4f || angle <= maxDegrees) return to;
    if (maxDegrees <= 0) return from;
    // With 90 degrees to go and 30 allowed, this moves a third of the way.
    return glm::slerp(from, to, maxDegrees / angle);
}

Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxDistance) {
    Vec3 d = to - from;
    float len = glm::length(d);
    // Lands exactly on the goal instead of overshooting, and avoids dividing by a zero length.
    if (len <= maxDistance || len < 1e-9f) return to;
    return from + d / len * maxDistance;
}

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace engine::math
