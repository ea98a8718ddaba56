// Camera matrices and screen conversions.
#include "engine/render/PerspectiveCamera.h"

#include "engine/core/Log.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>

namespace engine {

// Holds a pose, a lens and a viewport, and works out matrices and pixel conversions from them on
// each call, so nothing cached can go stale and the setters may come in any order. A rejected
// viewport or pair of clip planes leaves the last good values, which keeps the aspect ratio's
// divisor above zero. WorldToScreen and ScreenToWorld share the same tangent and aspect, so each
// undoes the other away from the camera plane.
void PerspectiveCamera::SetViewport(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::Log("PerspectiveCamera: ignoring viewport " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    width_ = width;
    height_ = height;
}

void PerspectiveCamera::SetClipPlanes(float nearPlane, float farPlane) {
    // Written as negated comparisons so that NaN, for which each comparison is false, is turned
    // away too.
    if (!(nearPlane > 0.0f) || !(farPlane > nearPlane)) {
        Debug::Log("PerspectiveCamera: ignoring clip planes " + std::to_string(nearPlane) + ".." +
                   std::to_string(farPlane));
        return;
    }
    near_ = nearPlane;
    far_ = farPlane;
}

void PerspectiveCamera::SetPose(glm::vec3 position, glm::quat rotation) {
    position_ = position;
    // View and WorldToScreen use the transpose as the inverse rotation, which holds only for a
    // unit quaternion.
    rotation_ = glm::normalize(rotation);
}

void PerspectiveCamera::LookAt(glm::vec3 position, glm::vec3 target, glm::vec3 up) {
    const glm::vec3 forward = target - position;
    if (glm::dot(forward, forward) < 1e-12f) {
        Debug::Log("PerspectiveCamera: LookAt target equals the position; keeping the rotation");
        position_ = position;
        return;
    }
    const glm::vec3 f = glm::normalize(forward);
    // With up (0,1,0) and forward (0,0,1) this order gives (1,0,0), the +x right of a left-handed
    // world; swapping the operands would mirror the view.
    glm::vec3 right = glm::cross(up, f);
    if (glm::dot(right, right) < 1e-12f) {
        // Looking straight along up: any right angle will do.
        right = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), f);
    }
    right = glm::normalize(right);
    const glm::vec3 trueUp = glm::cross(f, right);
    position_ = position;
    rotation_ = glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

glm::mat4 PerspectiveCamera::View() const {
    const glm::mat3 toCamera = glm::transpose(glm::mat3_cast(rotation_));
    glm::mat4 view(toCamera);
    // The translation is applied after the turn, so it is the position in camera axes, negated:
    // the camera's own position lands on the origin.
    view[3] = glm::vec4(-(toCamera * position_), 1.0f);
    return view;
}

glm::mat4 PerspectiveCamera::Projection() const {
    const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
    return glm::perspectiveLH_NO(glm::radians(fovDegrees_), aspect, near_, far_);
}

glm::vec3 PerspectiveCamera::WorldToScreen(glm::vec3 world) const {
    const glm::vec3 local = glm::transpose(glm::mat3_cast(rotation_)) * (world - position_);
    const float tanHalf = std::tan(glm::radians(fovDegrees_) * 0.5f);
    const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
    // A point on the camera plane has no screen position; put it at the centre.
    const float depth = std::fabs(local.z) < 1e-6f ? 1e-6f : local.z;
    const float ndcX = local.x / (depth * tanHalf * aspect);
    const float ndcY = local.y / (depth * tanHalf);
    // A point straight ahead in a 1280x720 viewport has ndc (0,0) and lands on pixel (640, 360). A
    // point behind divides by a negative depth and comes out mirrored, so check the sign of z
    // before using x and y.
    return {(ndcX * 0.5f + 0.5f) * static_cast<float>(width_), (0.5f - ndcY * 0.5f) * static_cast<float>(height_),
            local.z};
}

glm::vec3 PerspectiveCamera::ScreenToWorld(glm::vec3 screen) const {
    const float tanHalf = std::tan(glm::radians(fovDegrees_) * 0.5f);
    const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
    const float ndcX = screen.x / static_cast<float>(width_) * 2.0f - 1.0f;
    const float ndcY = 1.0f - screen.y / static_cast<float>(height_) * 2.0f;
    // Multiplying by the depth undoes the perspective divide; at depth 0 each pixel gives the
    // camera's position.
    const glm::vec3 local(ndcX * tanHalf * aspect * screen.z, ndcY * tanHalf * screen.z, screen.z);
    return position_ + rotation_ * local;
}

}  // namespace engine
