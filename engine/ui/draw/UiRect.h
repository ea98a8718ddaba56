// An axis-aligned rectangle in screen pixels (origin top-left, y down), the
// unit every UI drawing call takes.
#pragma once

namespace engine {

struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    float CentreX() const { return x + width * 0.5f; }
    float CentreY() const { return y + height * 0.5f; }
    bool Empty() const { return !(width > 0.0f) || !(height > 0.0f); }

    // Grows the rectangle by `amount` on every side (shrinks when negative).
    UiRect Outset(float amount) const {
        return {x - amount, y - amount, width + 2.0f * amount, height + 2.0f * amount};
    }
    UiRect Offset(float dx, float dy) const { return {x + dx, y + dy, width, height}; }
};

}  // namespace engine
