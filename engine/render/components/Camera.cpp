// Camera conversions on the current screen.
#include "engine/render/components/Camera.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

Camera* Camera::main() {
    Scene* scene = SceneManager::ActiveScene();
    if (!scene) return nullptr;
    SceneObject* o = scene->FindWithTag("MainCamera");
    Camera* c = o ? o->GetComponent<Camera>() : nullptr;
    return c && c->IsActiveAndEnabled() ? c : nullptr;
}

PerspectiveCamera Camera::Projection() const {
    PerspectiveCamera p;
    p.SetViewport(Screen::width(), Screen::height());
    p.SetFieldOfView(fieldOfView);
    p.SetClipPlanes(nearClipPlane, farClipPlane);
    p.SetPose(GetTransform().Position(), GetTransform().Rotation());
    return p;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 s = Projection().WorldToScreen(world);
    return {s.x, static_cast<float>(Screen::height()) - s.y, s.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return Projection().ScreenToWorld({screen.x, static_cast<float>(Screen::height()) - screen.y, screen.z});
}

}  // namespace engine
