// The browser runs the game's frames: once per animation frame, never
// blocking, with the page's clock.
#pragma once

namespace engine {

class BrowserLoop {
public:
    using Frame = void (*)(void* data);
    // Returns at once; `frame` runs from the next animation frame on.
    static void Run(Frame frame, void* data);
    static void Stop();
    // Milliseconds on the page's clock.
    static double NowMs();
};

}  // namespace engine
