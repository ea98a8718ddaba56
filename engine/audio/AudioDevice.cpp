// OpenAL playback with a fixed pool of sources shared by all voices, and the
// silent fallback that keeps the same logical state without any output.
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Plays voices through a fixed set of OpenAL sources and keeps a logical state for each voice
// beside them. A clip gets its buffer when it is set on a voice; playing takes a source from the
// free list, or from the voice that started longest ago, and stopping gives it back. Update
// notices the end of a sound from the source's state where the voice has one, and from the voice's
// own clock where it has none. The device pause and the hold on single voices are separate flags,
// and a voice sounds only while neither is set.
ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

}  // namespace

AudioDevice::AudioDevice(Output output, const std::string& deviceName) {
    // silent_ starts out true, so returning here leaves the device silent with no context and no
    // sources.
    if (output == Output::Silent) {
        Debug::Log("Audio: silent output requested; sounds keep time but make no noise");
        return;
    }
    silent_ = !OpenOutput(deviceName);
}

AudioDevice::~AudioDevice() { CloseOutput(); }

bool AudioDevice::OpenOutput(const std::string& deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) {
        Debug::Log("Audio: no sound device could be opened" + (deviceName.empty() ? std::string() : " (\"" + deviceName + "\")") +
                   "; the game runs silent");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Debug::Log("Audio: the sound device gave no context; the game runs silent");
        return false;
    }
    // Stored before the sources are made because CloseOutput does nothing without context_; the
    // failure path below relies on it to free both.
    device_ = device;
    context_ = context;
    // Clears any earlier error, so that the check after alGenSources sees only its own.
    alGetError();
    sources_.resize(kSourcePoolSize);
    alGenSources(kSourcePoolSize, sources_.data());
    if (alGetError() != AL_NO_ERROR) {
        // No source names were made, so the list is emptied to keep CloseOutput from deleting
        // them.
        sources_.clear();
        CloseOutput();
        Debug::Log("Audio: the sound device refused to make sources; the game runs silent");
        return false;
    }
    sourceOwner_.assign(kSourcePoolSize, -1);
    freeSources_.clear();
    // Filled from the top down because sources are taken from the back: source 0 goes out first.
    for (int i = kSourcePoolSize - 1; i >= 0; --i) {
        // Game sounds are not placed in the world: every source sits on the
        // listener.
        alSourcei(sources_[i], AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(sources_[i], AL_POSITION, 0.0f, 0.0f, 0.0f);
        freeSources_.push_back(i);
    }
    return true;
}

void AudioDevice::CloseOutput() {
    if (!context_) return;
    // Sources go before buffers, since OpenAL refuses to delete a buffer that is still attached to
    // a source. The context must stay current until both are gone.
    if (!sources_.empty()) {
        alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
        alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    }
    for (auto& entry : buffers_) alDeleteBuffers(1, &entry.second);
    buffers_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context_));
    alcCloseDevice(AsDevice(device_));
    context_ = nullptr;
    device_ = nullptr;
}

const AudioClip* AudioDevice::LoadClip(const std::string& filePath) {
    auto found = clipsByPath_.find(filePath);
    if (found != clipsByPath_.end()) return found->second;
    const AudioClip* clip = AddClip(AudioClip::LoadWav(filePath));
    // Only successes are remembered, so a path that failed is read again on the next call.
    if (clip) clipsByPath_.emplace(filePath, clip);
    return clip;
}

const AudioClip* AudioDevice::AddClip(std::unique_ptr<AudioClip> clip) {
    if (!clip) return nullptr;
    // The vector owns the clips through pointers, so the address handed out stays valid when the
    // vector grows.
    clips_.push_back(std::move(clip));
    return clips_.back().get();
}

unsigned AudioDevice::BufferFor(const AudioClip* clip) {
    if (silent_ || !clip) return 0;
    auto found = buffers_.find(clip);
    if (found != buffers_.end()) return found->second;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto& samples = clip->Samples();
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
                 clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Debug::Log("Audio: the sound device refused the clip \"" + clip->Name() + "\"; it stays mute");
        buffer = 0;
    }
    // A refused clip is stored too, as buffer 0: it is neither uploaded nor logged again, and its
    // voices run on the clock in Update.
    buffers_.emplace(clip, buffer);
    return buffer;
}

AudioVoice AudioDevice::CreateVoice() {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot] = VoiceSlot{};
    slots_[slot].inUse = true;
    return AudioVoice(this, slot);
}

void AudioDevice::ReleaseVoice(std::uint32_t slot) {
    StopVoice(slot);
    slots_[slot].inUse = false;
    freeSlots_.push_back(slot);
}

void AudioDevice::SetVoiceClip(std::uint32_t slot, const AudioClip* clip) {
    VoiceSlot& voice = slots_[slot];
    // Setting the same clip again leaves a playing voice undisturbed; a different clip stops it
    // and gives up its source first.
    if (voice.clip == clip) return;
    StopVoice(slot);
    voice.clip = clip;
    voice.buffer = BufferFor(clip);
}

void AudioDevice::PlayVoice(std::uint32_t slot) {
    VoiceSlot& voice = slots_[slot];
    if (!voice.clip) {
        StopVoice(slot);
        return;
    }
    voice.playing = true;
    voice.held = false;
    voice.position = 0.0;
    voice.startOrder = ++playCounter_;
    if (silent_ || voice.buffer == 0) return;
    if (voice.source < 0) {
        // The voice has no source yet, so it cannot be the one AcquireSource stops, and slots_
        // doesn't grow there, so the reference stays valid.
        voice.source = AcquireSource();
        sourceOwner_[voice.source] = static_cast<int>(slot);
    }
    ALuint source = sources_[voice.source];
    // OpenAL accepts a new buffer only on a source that is neither playing nor paused, so a
    // replayed voice is stopped first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(voice.buffer));
    alSourcei(source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, voice.volume);
    alSourceRewind(source);
    // While the device is paused the source is only made ready; ResumeAll starts it, because
    // playing is already set.
    if (!paused_) alSourcePlay(source);
}

void AudioDevice::StopVoice(std::uint32_t slot) {
    VoiceSlot& voice = slots_[slot];
    voice.playing = false;
    voice.held = false;
    voice.position = 0.0;
    FreeSource(voice);
}

void AudioDevice::SetVoiceLoop(std::uint32_t slot, bool loop) {
    VoiceSlot& voice = slots_[slot];
    voice.loop = loop;
    if (voice.source >= 0) alSourcei(sources_[voice.source], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioDevice::SetVoiceVolume(std::uint32_t slot, float volume) {
    VoiceSlot& voice = slots_[slot];
    // NaN is turned into silence first, because clamp would let it through.
    voice.volume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    if (voice.source >= 0) alSourcef(sources_[voice.source], AL_GAIN, voice.volume);
}

int AudioDevice::AcquireSource() {
    if (!freeSources_.empty()) {
        int index = freeSources_.back();
        freeSources_.pop_back();
        return index;
    }
    // With the free list empty each source has an owner, so the lookups by sourceOwner_ are valid.
    // If the owners of sources 0, 1 and 2 have start orders 7, 3 and 9, source 1 is taken. Its
    // voice is stopped for good, even if it loops or is held.
    int oldest = 0;
    for (int i = 1; i < static_cast<int>(sources_.size()); ++i) {
        if (slots_[sourceOwner_[i]].startOrder < slots_[sourceOwner_[oldest]].startOrder) oldest = i;
    }
    StopVoice(static_cast<std::uint32_t>(sourceOwner_[oldest]));
    // StopVoice has just put that source on the free list, so this takes it straight back.
    int index = freeSources_.back();
    freeSources_.pop_back();
    return index;
}

void AudioDevice::FreeSource(VoiceSlot& voice) {
    if (voice.source < 0) return;
    alSourceStop(sources_[voice.source]);
    alSourcei(sources_[voice.source], AL_BUFFER, 0);
    sourceOwner_[voice.source] = -1;
    freeSources_.push_back(voice.source);
    voice.source = -1;
}

void AudioDevice::Update(double deltaSeconds) {
    if (paused_) return;
    // A negative, infinite or NaN time counts as zero, so it cannot spoil a voice's position.
    double step = std::isfinite(deltaSeconds) && deltaSeconds > 0.0 ? deltaSeconds : 0.0;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        VoiceSlot& voice = slots_[i];
        if (!voice.playing || voice.held) continue;
        // OpenAL keeps the time for a voice with a source, and position isn't advanced. A looping
        // source doesn't reach AL_STOPPED by itself.
        if (voice.source >= 0) {
            ALint state = AL_STOPPED;
            alGetSourcei(sources_[voice.source], AL_SOURCE_STATE, &state);
            if (state == AL_STOPPED) StopVoice(i);
            continue;
        }
        double length = voice.clip->Length();
        voice.position += step;
        if (voice.position < length) continue;
        if (voice.loop) {
            // Keeps the overshoot so that loops stay in time: at 1.9 s of a 2 s clip, a step of
            // 0.3 gives 2.2 and wraps to 0.2.
            voice.position = std::fmod(voice.position, length);
        } else {
            StopVoice(i);
        }
    }
}

void AudioDevice::PauseAll() {
    if (paused_) return;
    paused_ = true;
    for (const VoiceSlot& voice : slots_) {
        if (voice.source >= 0) alSourcePause(sources_[voice.source]);
    }
}

void AudioDevice::ResumeAll() {
    if (!paused_) return;
    paused_ = false;
    for (const VoiceSlot& voice : slots_) {
        // Held voices are passed over here and wait for ReleaseHeld.
        if (voice.playing && !voice.held && voice.source >= 0) alSourcePlay(sources_[voice.source]);
    }
}

void AudioDevice::HoldPlaying() {
    for (VoiceSlot& voice : slots_) {
        if (!voice.playing || voice.held) continue;
        voice.held = true;
        // During a device pause the flag is enough: no source is sounding, and ResumeAll will skip
        // this voice.
        if (voice.source >= 0 && !paused_) alSourcePause(sources_[voice.source]);
    }
}

void AudioDevice::ReleaseHeld() {
    for (VoiceSlot& voice : slots_) {
        if (!voice.held) continue;
        voice.held = false;
        // If the device is still paused, clearing held lets ResumeAll start the voice later.
        if (voice.playing && voice.source >= 0 && !paused_) alSourcePlay(sources_[voice.source]);
    }
}

int AudioDevice::HeldCount() const {
    int n = 0;
    for (const VoiceSlot& voice : slots_) n += voice.held ? 1 : 0;
    return n;
}

int AudioDevice::SourcesInUse() const {
    return static_cast<int>(sources_.size() - freeSources_.size());
}

}  // namespace engine
