// Shows the result screen's ship model in front of the battle camera: the
// slot it sits on stays a fixed way ahead of the camera, deck up, turning
// slowly, while the result panel (its parent) is shown.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"

class ResultShipStage : public engine::Behaviour {
public:
    // Where the slot sits in the camera's own frame: ahead and below centre.
    float distance = 24;
    float height = -2;
    // Degrees per second of the slow turn that shows the ship from all sides.
    float turnSpeed = 25;
    // The heading it starts from, relative to the camera's.
    float startYaw = 120;

    static void DeclareFields(engine::FieldTable<ResultShipStage>& f) {
        f.Field("distance", &ResultShipStage::distance).Field("height", &ResultShipStage::height);
        f.Field("turnSpeed", &ResultShipStage::turnSpeed).Field("startYaw", &ResultShipStage::startYaw);
    }

    void OnEnable() override { yaw_ = startYaw; }
    void LateUpdate() override;

private:
    float yaw_ = 0;
};
