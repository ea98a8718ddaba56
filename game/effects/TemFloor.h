// A plain tile of the effects test scene's sea: it jumps a whole grid width
// ahead whenever its target leaves it more than half a grid behind, and
// shows its extent as a red wire box when gizmos are drawn.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

class TemFloor : public engine::Behaviour {
public:
    engine::Transform* m_Transform = nullptr;
    float floorlength = 0;
    float floorHeight = 0;
    int floorNumber = 0;
    engine::Ref<engine::SceneObject> targetTransform;
    engine::Vec3 initpos{0, 0, 0};

    static void DeclareFields(engine::FieldTable<TemFloor>& f) {
        f.Field("floorlength", &TemFloor::floorlength).Field("floorHeight", &TemFloor::floorHeight);
        f.Field("floorNumber", &TemFloor::floorNumber).Field("targetTransform", &TemFloor::targetTransform);
    }

    void Start() override;
    void Update() override;
    void OnDrawGizmos() override;

    void LoopFloor(float length);

private:
    bool reportedNoTarget_ = false;
};
