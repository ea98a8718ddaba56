// A screen-space canvas that scales with the screen: the reference
// resolution (1920x1080) always fits inside the screen's safe area. On a
// screen as wide as 16:9 or wider the height is matched, so every phone sees
// the same layout height and a wide one more room at the sides; on a
// squarer screen (a 4:3 tablet) the width is matched instead and the canvas
// grows taller, so a layout made for 16:9 never runs off the sides.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Canvas : public Behaviour {
public:
    Vec2 referenceResolution{1920, 1080};
    int sortingOrder = 0;

    static void DeclareFields(FieldTable<Canvas>& f) {
        f.Field("referenceResolution", &Canvas::referenceResolution).Field("sortingOrder", &Canvas::sortingOrder);
    }

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas size in canvas units.
    Vec2 Size() const;

    void Awake() override;
};

}  // namespace engine
