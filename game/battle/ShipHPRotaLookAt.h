// Keeps a ship's screen-space hit-point bar floating above the ship.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"

class ShipHPRotaLookAt : public engine::Behaviour {
public:
    float barUpLength = 3;
    engine::Ref<engine::Slider> healthSlider;

    static void DeclareFields(engine::FieldTable<ShipHPRotaLookAt>& f) {
        f.Field("barUpLength", &ShipHPRotaLookAt::barUpLength).Field("healthSlider", &ShipHPRotaLookAt::healthSlider);
    }

    void Update() override;

private:
    // A bar or camera that is missing is said once, not every frame.
    bool reported_ = false;
};
