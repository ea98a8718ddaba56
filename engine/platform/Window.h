// What the frame loop needs of the screen it draws on, whichever platform
// provides it: events in, a GL context to draw with, frames out.
#pragma once

#include <vector>

#include "engine/platform/ImageRgba.h"
#include "engine/platform/PlatformEvent.h"

namespace engine {

class Window {
public:
    virtual ~Window() = default;

    // Appends the events that arrived since the last call.
    virtual void PollEvents(std::vector<PlatformEvent>& events) = 0;
    // Shows the frame drawn since the last call.
    virtual void Swap() = 0;
    // Reads the frame drawn so far (call before Swap), top row first.
    virtual bool ReadPixels(ImageRgba& image) const = 0;

    virtual int DrawableWidth() const = 0;
    virtual int DrawableHeight() const = 0;
    // Drawing where nobody sees it: sound stays off and scripts set the pace.
    virtual bool IsOffscreen() const = 0;
    // Whether the program should wait for the GPU to finish frames to keep
    // it from falling behind. A browser's page may not block, and needs
    // not: the browser asks for a frame only when it can show one.
    virtual bool MayWaitForGpu() const { return true; }
};

}  // namespace engine
