// Camera conversions on the current screen.
#include "engine/render/components/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
// The cameras switched on, in the order they came on: asked every frame by
// every hit-point bar, so no scene search.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() {
    auto& list = EnabledCameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::main() {
    Scene* scene = SceneManager::ActiveScene();
    for (Camera* c : EnabledCameras()) {
        if (&c->GetScene() == scene && c->GetSceneObject().CompareTag("MainCamera")) return c;
    }
    return nullptr;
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
