// Plays scenes with no window, no GL and silent audio, on a fixed frame
// time: for scripts, tests, soak runs and machines with no display.
#pragma once

#include "app/Options.h"

namespace app {

int RunHeadless(const Options& options);

}  // namespace app
