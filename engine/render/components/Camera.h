// A perspective camera on a scene object. The main camera is the first
// active one tagged "MainCamera". Screen points have their origin at the
// bottom left, like pointer positions; z is the distance in front.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"
#include "engine/render/PerspectiveCamera.h"

namespace engine {

class Camera : public Behaviour {
public:
    float fieldOfView = 50;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 600;
    // The sky; distant things fade into it between fogStart and fogEnd.
    Color backgroundColor{0.66f, 0.8f, 0.9f, 1};
    float fogStart = 60;
    float fogEnd = 190;

    static void DeclareFields(FieldTable<Camera>& f) {
        f.Field("fieldOfView", &Camera::fieldOfView).Field("nearClipPlane", &Camera::nearClipPlane);
        f.Field("farClipPlane", &Camera::farClipPlane).Field("backgroundColor", &Camera::backgroundColor);
        f.Field("fogStart", &Camera::fogStart).Field("fogEnd", &Camera::fogEnd);
    }

    static Camera* main();
    void OnEnable() override;
    void OnDisable() override;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // The camera maths for the current screen size and pose.
    PerspectiveCamera Projection() const;
};

}  // namespace engine
