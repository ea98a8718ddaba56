// A hit-point bar that hangs over a ship on screen: each frame, after the
// ships have moved, its rectangle goes to where the ship's mast top shows
// through the main camera, and its fill shows the ship's health.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace demo {

class DemoHealthBar : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> ship;
    engine::Ref<engine::Image> fill;
    float height = 5;    // metres over the ship's waterline
    float health = 1;    // 0..1

    static void DeclareFields(engine::FieldTable<DemoHealthBar>& f) {
        f.Field("ship", &DemoHealthBar::ship).Field("fill", &DemoHealthBar::fill);
        f.Field("height", &DemoHealthBar::height).Field("health", &DemoHealthBar::health);
    }

    void LateUpdate() override;
};

}  // namespace demo
