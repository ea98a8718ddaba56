// Vector and quaternion types of the engine (glm), and the conventions:
// +y is up, +z is forward, +x is right; a positive yaw turns +z towards +x
// (clockwise seen from above). Angles in the API are degrees.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    Vec4 ToVec4() const { return {r, g, b, a}; }
};

namespace math {

constexpr Vec3 Forward{0, 0, 1};
constexpr Vec3 Up{0, 1, 0};
constexpr Vec3 Right{1, 0, 0};

// Rotation by Euler angles in degrees, applied z, then x, then y.
Quat FromEuler(const Vec3& degrees);
Vec3 ToEuler(const Quat& q);
// Rotation whose forward is `forward` and whose up is as close to `up` as
// possible; identity for a zero forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up);
// Turns `from` towards `to` by at most `maxDegrees`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);
Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxDistance);
float Lerp(float a, float b, float t);
float Clamp01(float v);

}  // namespace math
}  // namespace engine
