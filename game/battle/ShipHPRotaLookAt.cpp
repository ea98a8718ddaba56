// Hit-point bar placement on screen.
#include "game/battle/ShipHPRotaLookAt.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/RectTransform.h"

// Projects a point above the ship onto the screen each frame and moves the bar there. Slider,
// RectTransform and camera are looked up afresh each time, so one that turns up late is used from
// then on.
void ShipHPRotaLookAt::Update() {
    engine::Slider* slider = healthSlider.Get();
    engine::Camera* camera = engine::Camera::main();
    engine::RectTransform* bar = slider ? slider->GetSceneObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!bar || !camera) {
        if (!reported_) {
            engine::Debug::Log("ShipHPRotaLookAt on " + GetSceneObject().Name() +
                               (bar ? ": no main camera" : ": no hit-point bar with a RectTransform") +
                               "; the bar is not moved");
            reported_ = true;
        }
        return;
    }
    // The offset follows the world's up axis, so a rolling ship does not swing its bar: at (10, 0,
    // 5) with barUpLength 3 the point is (10, 3, 5).
    const engine::Vec3 above = GetTransform().Position() + engine::Vec3(0, barUpLength, 0);
    const engine::Vec3 screen = camera->WorldToScreenPoint(above);
    bar->SetScreenPosition({screen.x, screen.y});
}
