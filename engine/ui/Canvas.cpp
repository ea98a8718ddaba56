// Canvas scaling.
#include "engine/ui/Canvas.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"

namespace engine {

float Canvas::ScaleFactor() const {
    return referenceResolution.y > 0 ? static_cast<float>(Screen::height()) / referenceResolution.y : 1.0f;
}

Vec2 Canvas::Size() const {
    float f = ScaleFactor();
    return {static_cast<float>(Screen::width()) / f, static_cast<float>(Screen::height()) / f};
}

void Canvas::Awake() { GetScene().System<EventSystem>(); }

}  // namespace engine
