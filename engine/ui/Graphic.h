// Something a canvas draws: a colour and whether it catches the pointer.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    static void DeclareFields(FieldTable<Graphic>& f) {
        f.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

    RectTransform* Rect() const;
};

}  // namespace engine
