// Where the program has no window at all (the web build's node program),
// every run plays headless.
#include "app/DesktopRunner.h"

namespace app {

int RunWindowed(const Options&) { return -1; }

}  // namespace app
