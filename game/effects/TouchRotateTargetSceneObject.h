// Lets the player spin a model about its vertical axis with one finger
// sliding sideways across the middle half of the screen.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

class TouchRotateTargetSceneObject : public engine::Behaviour {
public:
    // Degrees per unit of the horizontal pointer axis per second.
    float rotaSpeed = 0;
    engine::Ref<engine::SceneObject> target;

    static void DeclareFields(engine::FieldTable<TouchRotateTargetSceneObject>& f) {
        f.Field("rotaSpeed", &TouchRotateTargetSceneObject::rotaSpeed);
        f.Field("target", &TouchRotateTargetSceneObject::target);
    }

    void Update() override;
    // The argument is not read: the finger always turns `target`.
    void TouchRotate(engine::Transform* traget);

private:
    bool reportedNoTarget_ = false;
};
