// Forwards a voice's calls to the slot it holds in its device.
#include "engine/audio/AudioVoice.h"

#include "engine/audio/AudioDevice.h"

namespace engine {

// Passes each call to the device with the voice's slot number, and without a device does nothing
// or answers null, false or zero. A non-null device pointer means the slot is owned, so both moves
// clear it in the source and Release clears its own, which keeps a slot from being released twice.
// The destructor calls into the device, so the device must outlive its voices.
AudioVoice::~AudioVoice() { Release(); }

AudioVoice::AudioVoice(AudioVoice&& other) noexcept : device_(other.device_), slot_(other.slot_) {
    other.device_ = nullptr;
}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
    if (this != &other) {
        // The slot held so far goes back first; once slot_ is overwritten nothing could release
        // it.
        Release();
        device_ = other.device_;
        slot_ = other.slot_;
        other.device_ = nullptr;
    }
    return *this;
}

void AudioVoice::Release() {
    if (device_) device_->ReleaseVoice(slot_);
    device_ = nullptr;
}

void AudioVoice::SetClip(const AudioClip* clip) {
    if (device_) device_->SetVoiceClip(slot_, clip);
}

const AudioClip* AudioVoice::Clip() const { return device_ ? device_->Slot(slot_).clip : nullptr; }

void AudioVoice::Play() {
    if (device_) device_->PlayVoice(slot_);
}

void AudioVoice::Stop() {
    if (device_) device_->StopVoice(slot_);
}

void AudioVoice::SetLoop(bool loop) {
    if (device_) device_->SetVoiceLoop(slot_, loop);
}

bool AudioVoice::Loop() const { return device_ && device_->Slot(slot_).loop; }

void AudioVoice::SetVolume(float volume) {
    if (device_) device_->SetVoiceVolume(slot_, volume);
}

float AudioVoice::Volume() const { return device_ ? device_->Slot(slot_).volume : 0.0f; }

bool AudioVoice::IsPlaying() const { return device_ && device_->Slot(slot_).playing; }

}  // namespace engine
