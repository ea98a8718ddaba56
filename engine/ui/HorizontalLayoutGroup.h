// Lays its active children out left to right with spacing and padding,
// centred vertically; optionally widens itself to hold them all. A row kept
// against the right edge lays them out from there leftwards instead.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"

namespace engine {

class HorizontalLayoutGroup : public Behaviour {
public:
    float spacing = 0;
    Vec4 padding{0, 0, 0, 0};  // left right top bottom
    bool fitWidth = false;     // set own width to the children's extent
    bool centre = false;       // centre the row in its own width (padding ignored)
    bool fromRight = false;    // first child at the right edge, the next to its left

    static void DeclareFields(FieldTable<HorizontalLayoutGroup>& f) {
        f.Field("spacing", &HorizontalLayoutGroup::spacing).Field("padding", &HorizontalLayoutGroup::padding);
        f.Field("fitWidth", &HorizontalLayoutGroup::fitWidth).Field("centre", &HorizontalLayoutGroup::centre);
        f.Field("fromRight", &HorizontalLayoutGroup::fromRight);
    }

    // Places the children now (also done every LateUpdate).
    void LayoutNow();
    void Start() override { LayoutNow(); }
    void LateUpdate() override { LayoutNow(); }
};

}  // namespace engine
