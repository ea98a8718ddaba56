// A text label.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Holds a label's string and its look as plain data on top of Graphic, with no layout or drawing
// of its own. DeclareFields exposes just the members added here.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    // A dark outline keeps labels readable over the battle.
    bool outline = false;
    Color outlineColor{0, 0, 0, 0.8f};
    bool shadow = false;
    bool bestFit = false;

    // Labels start with raycastTarget off, unlike what Graphic may choose; code that wants a label
    // hit must turn it on.
    Text() { raycastTarget = false; }
    static void DeclareFields(FieldTable<Text>& f) {
        f.Field("text", &Text::text).Field("fontSize", &Text::fontSize).Field("alignment", &Text::alignment);
        f.Field("bold", &Text::bold).Field("outline", &Text::outline).Field("outlineColor", &Text::outlineColor);
        f.Field("shadow", &Text::shadow).Field("bestFit", &Text::bestFit);
    }
};

}  // namespace engine
