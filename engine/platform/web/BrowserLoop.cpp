// emscripten's main loop on requestAnimationFrame.
#include "engine/platform/web/BrowserLoop.h"

#include <emscripten/emscripten.h>

namespace engine {

// Leaves the pacing to the browser: a rate of 0 means requestAnimationFrame, and false lets Run
// return.
void BrowserLoop::Run(Frame frame, void* data) { emscripten_set_main_loop_arg(frame, data, 0, false); }

void BrowserLoop::Stop() { emscripten_cancel_main_loop(); }

double BrowserLoop::NowMs() { return emscripten_get_now(); }

}  // namespace engine
