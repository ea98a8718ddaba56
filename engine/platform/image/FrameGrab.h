// Pictures of the screen asked for during a frame: the frame loop hands
// over each frame once it is drawn and before it is shown, and whoever
// asked gets that frame's picture (an empty one when it could not be read).
#pragma once

#include <functional>
#include <string>

#include "engine/platform/ImageRgba.h"
#include "engine/platform/Window.h"

namespace engine {

class FrameGrab {
public:
    using Deliver = std::function<void(const ImageRgba& picture)>;

    // `deliver` gets the picture of the frame being made.
    static void Request(Deliver deliver);
    static bool Pending();
    // The frame loop, with the frame drawn and not yet shown.
    static void FrameDrawn(const Window& window);
    // Forgets what was asked (a window that goes away, tests).
    static void Clear();

    // "<name>-YYYYMMDD-HHMMSS.png" at the device's local time, with only
    // the letters, digits and '-' of `name` ("picture" when none is left).
    static std::string FileName(const std::string& name);
};

}  // namespace engine
