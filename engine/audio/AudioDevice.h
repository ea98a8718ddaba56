// The sound output: OpenAL on the default device, or silence when none opens
// (or when asked for, as the headless runner does). In silence every call
// still succeeds and keeps its state, and a voice plays for its clip's length
// on the clock the owner advances with Update, so game logic that waits on a
// sound behaves the same with or without a sound card.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

class AudioDevice {
public:
    enum class Output { Default, Silent };

    // At most this many voices sound at once; a further Play takes the
    // source of the voice that started longest ago.
    static constexpr int kSourcePoolSize = 48;

    // An empty device name opens the system's default output.
    explicit AudioDevice(Output output = Output::Default, const std::string& deviceName = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsSilent() const { return silent_; }

    // Clips are loaded once per file path and shared by every voice that
    // plays them; they live as long as the device. Null (logged) on failure.
    const AudioClip* LoadClip(const std::string& filePath);
    const AudioClip* AddClip(std::unique_ptr<AudioClip> clip);

    // Voices must be released before the device goes away.
    AudioVoice CreateVoice();

    // Once a frame with the frame's real (unscaled) time: finished voices stop
    // and give back their sources; in silence this is the playback clock.
    void Update(double deltaSeconds);

    // Everything that plays holds its place until ResumeAll; Play while
    // paused starts the voice when sound resumes.
    void PauseAll();
    void ResumeAll();
    bool IsPaused() const { return paused_; }

    // A paused game's sounds: every voice sounding now holds its place until
    // ReleaseHeld, while voices started later (the pause panel's clicks)
    // play as usual. Holding again also holds those. Independent of
    // PauseAll: a held voice stays held when the whole device resumes.
    void HoldPlaying();
    void ReleaseHeld();
    int HeldCount() const;

    // Voices that hold an output source right now (0 in silence).
    int SourcesInUse() const;

private:
    friend class AudioVoice;

    struct VoiceSlot {
        const AudioClip* clip = nullptr;
        unsigned buffer = 0;
        int source = -1;
        float volume = 1.0f;
        bool loop = false;
        bool playing = false;
        bool held = false;
        bool inUse = false;
        double position = 0.0;
        std::uint64_t startOrder = 0;
    };

    const VoiceSlot& Slot(std::uint32_t slot) const { return slots_[slot]; }
    void ReleaseVoice(std::uint32_t slot);
    void SetVoiceClip(std::uint32_t slot, const AudioClip* clip);
    void PlayVoice(std::uint32_t slot);
    void StopVoice(std::uint32_t slot);
    void SetVoiceLoop(std::uint32_t slot, bool loop);
    void SetVoiceVolume(std::uint32_t slot, float volume);

    bool OpenOutput(const std::string& deviceName);
    void CloseOutput();
    unsigned BufferFor(const AudioClip* clip);
    int AcquireSource();
    void FreeSource(VoiceSlot& voice);

    bool silent_ = true;
    bool paused_ = false;
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::uint64_t playCounter_ = 0;
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::unordered_map<std::string, const AudioClip*> clipsByPath_;
    std::unordered_map<const AudioClip*, unsigned> buffers_;
    std::vector<VoiceSlot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<unsigned> sources_;
    std::vector<int> sourceOwner_;
    std::vector<int> freeSources_;
};

}  // namespace engine
