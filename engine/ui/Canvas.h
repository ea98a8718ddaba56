// A screen-space canvas that scales with the screen: the reference
// resolution is 1920x1080 and the height is matched, so a phone of any
// aspect ratio sees the same layout height.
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
