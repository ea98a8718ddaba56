// Canvas scaling.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Device.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// Fits the reference resolution into the screen less its insets, then measures the whole screen in
// the resulting units. A 2048x1536 screen without insets gives the smaller of 1.067 and 1.422, so
// the canvas is 1920x1440 units.
float Canvas::ScaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const ScreenInsets safe = Device::SafeAreaInsets();
    const float safeWidth = static_cast<float>(Screen::width()) - safe.left - safe.right;
    const float safeHeight = static_cast<float>(Screen::height()) - safe.top - safe.bottom;
    const float f = std::min(safeWidth / referenceResolution.x, safeHeight / referenceResolution.y);
    // Insets that leave no room fall back to 1, which also keeps Size from dividing by zero.
    return f > 0 ? f : 1.0f;
}

Vec2 Canvas::Size() const {
    float f = ScaleFactor();
    return {static_cast<float>(Screen::width()) / f, static_cast<float>(Screen::height()) / f};
}

void Canvas::Awake() { GetScene().System<EventSystem>(); }

}  // namespace engine
