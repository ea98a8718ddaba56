// What the loading screens share: smoothing the engine's load progress and
// showing it as a whole percentage. A held load reports at most 0.9, so the
// smoothed value is stretched by 10/9 to run from 0 to 1.
#pragma once

namespace engine {
class Text;
}

class LoadingProgress {
public:
    // One frame of exponential smoothing towards `progress`, with the frame
    // time as the fraction (about a one-second time constant).
    static float Smooth(float temProgress, float progress, float deltaTime);
    // The share shown, 0..1 while the load is held.
    static float Shown(float temProgress);
    // "57%" for 0.57: the percentage truncated toward zero. Writes in place,
    // so a frame allocates nothing.
    static void ShowPercent(engine::Text& text, float shown);
};
