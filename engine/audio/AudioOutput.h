// The game's one audio device. The program opens it (a real output on the
// desktop, silence headless); without that, the first use opens silence.
#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioOutput {
public:
    static void Open(AudioDevice::Output output);
    static AudioDevice& Device();
    // Scenes must be gone first: voices may not outlive the device.
    static void Close();
};

}  // namespace engine
