// Lets the page's own scripts (the browser test, a curious player's
// console) read the running game: the scene, the clock, where a button sits
// on the page, an object's field or position, lines of the log. It reads
// only; it never changes the game.
#pragma once

namespace engine {
class Window;
}

namespace app {

class FrameLoop;

class PageProbe {
public:
    static void Attach(FrameLoop& loop, engine::Window& window);
    // The game's own time for one frame (input, update, draw submission),
    // averaged over the last second or so.
    static void FrameCost(double milliseconds);
};

}  // namespace app
