// The camera's rigid follow of the player's ship.
#include "game/battle/CameraFollow.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

// Start stores the camera's position and looks the ship up once; after that CameraMove sets the
// position outright each frame, with no smoothing.
void CameraFollow::Start() {
    m_Transform = &GetTransform();
    normalPos = m_Transform->Position();
    targetTransform = GetScene().FindWithTag("Player");
    if (!targetTransform) engine::Debug::Log("CameraFollow: no ship tagged \"Player\"; the camera stays where it is");
    startFollow = true;
}

void CameraFollow::CameraMove() {
    engine::SceneObject* target = targetTransform.Get();
    if (!target || target->IsDestroying() || !startFollow) return;
    const engine::Vec3 ship = target->GetTransform().Position();
    m_Transform->SetPosition({ship.x, ship.y + CameraPos.y, ship.z + CameraPos.z});
}

void CameraFollow::ResetCamera() {
    // While startFollow is on and the ship exists, the next LateUpdate moves the camera back over
    // it.
    if (m_Transform) m_Transform->SetPosition(normalPos);
}
