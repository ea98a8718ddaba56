// How far in from each edge of the screen the part that nothing covers
// begins: a notch, rounded corners or a gesture bar take the rest. Drawable
// pixels.
#pragma once

namespace engine {

struct ScreenInsets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool operator==(const ScreenInsets&) const = default;
    // Kept inside a screen of `width` x `height`: no inset below zero, and
    // opposite insets together never take more than half the screen.
    ScreenInsets ClampedTo(int width, int height) const;
};

}  // namespace engine
