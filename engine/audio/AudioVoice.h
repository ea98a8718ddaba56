// One playable sound slot of the audio device: the handle an audio source
// component holds. Move-only; releasing it stops its sound. A default-made
// voice belongs to no device and ignores every call.
#pragma once

#include <cstdint>

namespace engine {

class AudioClip;
class AudioDevice;

class AudioVoice {
public:
    AudioVoice() = default;
    ~AudioVoice();
    AudioVoice(AudioVoice&& other) noexcept;
    AudioVoice& operator=(AudioVoice&& other) noexcept;
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    bool Valid() const { return device_ != nullptr; }

    // Changing the clip stops what was playing. Null leaves the voice mute.
    void SetClip(const AudioClip* clip);
    const AudioClip* Clip() const;
    // Always from the start; a playing voice restarts.
    void Play();
    void Stop();
    void SetLoop(bool loop);
    bool Loop() const;
    // 0..1, clamped.
    void SetVolume(float volume);
    float Volume() const;
    bool IsPlaying() const;

private:
    friend class AudioDevice;
    AudioVoice(AudioDevice* device, std::uint32_t slot) : device_(device), slot_(slot) {}
    void Release();

    AudioDevice* device_ = nullptr;
    std::uint32_t slot_ = 0;
};

}  // namespace engine
