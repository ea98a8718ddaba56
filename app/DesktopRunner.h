// Plays the game in a window (or offscreen with a GL context): input from
// the mouse, touch, keyboard and gamepad; drawing; pausing when the window
// loses focus; screenshots.
#pragma once

#include "app/Options.h"

namespace app {

// Returns the exit code; -1 when no window or GL context can be had (the
// caller may then play headless).
int RunWindowed(const Options& options);

}  // namespace app
