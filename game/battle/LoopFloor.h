// One tile of the endless sea: it jumps a whole grid width ahead whenever the
// player's ship leaves it more than half a grid behind, and shows a freshly
// drawn island layout each time it does.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

class LoopFloor : public engine::Behaviour {
public:
    engine::Transform* m_Transform = nullptr;
    float floorlength = 0;
    // Only an editing aid for the box drawn around the tile.
    float floorHeight = 0;
    int floorNumber = 0;
    std::vector<engine::Ref<engine::SceneObject>> isLandsArray;
    engine::Ref<engine::SceneObject> targetTransform;
    engine::Vec3 initpos{0, 0, 0};

    static void DeclareFields(engine::FieldTable<LoopFloor>& f) {
        f.Field("floorlength", &LoopFloor::floorlength).Field("floorHeight", &LoopFloor::floorHeight);
        f.Field("floorNumber", &LoopFloor::floorNumber).Field("isLandsArray", &LoopFloor::isLandsArray);
    }

    void Start() override;
    void Update() override;

    void TakeLoopFloor(float length);
    void RandomIslandPlan();
};
