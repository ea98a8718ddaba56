// Keeps the result's ship model in view of the battle camera.
#include "game/screens/ResultShipStage.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/components/Camera.h"

// Holds the slot at a fixed offset in the camera's frame and adds a turn that OnEnable resets to
// startYaw.
void ResultShipStage::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Transform& view = camera->GetTransform();
    const engine::Vec3 forward = view.Forward();
    // Only the heading is taken from the camera, so its pitch never tilts the ship; a forward of
    // (1, 0, 0) gives 90 degrees.
    const float cameraYaw = std::atan2(forward.x, forward.z) * 57.29578f;
    yaw_ += turnSpeed * engine::Time::deltaTime();
    engine::Transform& t = GetTransform();
    t.SetPosition(view.Position() + view.Rotation() * engine::Vec3{0, height, distance});
    t.SetRotation(engine::math::FromEuler({0, cameraYaw + yaw_, 0}));
}
