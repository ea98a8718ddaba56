// Perspective camera maths: view and projection matrices and conversions
// between world points and screen pixels. The world is left-handed with y
// up; a camera looks along its rotation's +z, with +x to the right.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class PerspectiveCamera {
public:
    void SetViewport(int width, int height);
    void SetFieldOfView(float verticalDegrees) { fovDegrees_ = verticalDegrees; }
    void SetClipPlanes(float nearPlane, float farPlane);
    void SetPose(glm::vec3 position, glm::quat rotation);
    void LookAt(glm::vec3 position, glm::vec3 target, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

    glm::vec3 Position() const { return position_; }
    glm::quat Rotation() const { return rotation_; }
    glm::vec3 Forward() const { return rotation_ * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 Right() const { return rotation_ * glm::vec3(1.0f, 0.0f, 0.0f); }
    glm::vec3 Up() const { return rotation_ * glm::vec3(0.0f, 1.0f, 0.0f); }
    int ViewportWidth() const { return width_; }
    int ViewportHeight() const { return height_; }
    float FieldOfView() const { return fovDegrees_; }

    glm::mat4 View() const;
    glm::mat4 Projection() const;
    glm::mat4 ViewProjection() const { return Projection() * View(); }

    // Screen pixels have their origin at the top-left, y down (as pointer
    // events and UI vertices); z is the distance in front of the camera along
    // its forward axis (negative behind it).
    glm::vec3 WorldToScreen(glm::vec3 world) const;
    glm::vec3 ScreenToWorld(glm::vec3 screen) const;

private:
    glm::vec3 position_{0.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float fovDegrees_ = 50.0f;
    float near_ = 0.3f;
    float far_ = 500.0f;
    int width_ = 1280;
    int height_ = 720;
};

}  // namespace engine
