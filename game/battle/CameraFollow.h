// The battle camera: it keeps a fixed offset from the player's ship, moved
// after every update of the frame so it sees where the ship ended up.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

class CameraFollow : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> targetTransform;
    bool startFollow = false;
    // Only y and z apply: the camera always stands at the ship's x.
    engine::Vec3 CameraPos{0, 0, 0};
    engine::Transform* m_Transform = nullptr;
    engine::Vec3 normalPos{0, 0, 0};

    static void DeclareFields(engine::FieldTable<CameraFollow>& f) {
        f.Field("startFollow", &CameraFollow::startFollow).Field("CameraPos", &CameraFollow::CameraPos);
        f.Method("ResetCamera", &CameraFollow::ResetCamera);
    }

    void Start() override;
    void LateUpdate() override { CameraMove(); }

    void CameraMove();
    void ResetCamera();
};
