// Bars that follow ships across the screen.
#include "app/demo/DemoHealthBar.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/RectTransform.h"

namespace demo {

void DemoHealthBar::LateUpdate() {
    engine::SceneObject* target = ship.Get();
    engine::Camera* camera = engine::Camera::main();
    auto* rect = GetSceneObject().GetComponent<engine::RectTransform>();
    if (!target || !camera || !rect) return;
    engine::Vec3 at = camera->WorldToScreenPoint(target->GetTransform().Position() + engine::Vec3(0, height, 0));
    // Behind the camera a ship has no place on screen; park the bar far off it.
    rect->SetScreenPosition(at.z > 0 ? engine::Vec2(at.x, at.y) : engine::Vec2(-10000, -10000));
    if (engine::Image* bar = fill.Get()) bar->fillAmount = std::clamp(health, 0.0f, 1.0f);
}

}  // namespace demo
