// The shared device.
#include "engine/audio/AudioOutput.h"

#include <memory>

namespace engine {
namespace {
// Holds the device in a function-local static made on first use. Open builds the new device before
// the old one is destroyed; Close leaves it empty.
std::unique_ptr<AudioDevice>& D() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}
}  // namespace

void AudioOutput::Open(AudioDevice::Output output) { D() = std::make_unique<AudioDevice>(output); }

AudioDevice& AudioOutput::Device() {
    if (!D()) Open(AudioDevice::Output::Silent);
    return *D();
}

void AudioOutput::Close() { D().reset(); }

}  // namespace engine
