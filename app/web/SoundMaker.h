// The web build ships no sound files: two browser workers synthesise the
// game's music and effects while the boot screen shows, and each finished
// sound becomes a file in the content folder, where an audio source finds
// it on its next Play. Menu and battle music come first.
#pragma once

namespace app {

class SoundMaker {
public:
    static void Start();
    // Sounds that are in place so far.
    static int Made();
    static bool Done();
};

}  // namespace app
