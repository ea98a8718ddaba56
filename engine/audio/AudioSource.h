// A sound on a scene object: a clip by resource path ("Sounds/Effects/GunFire"),
// played from the start, stopped, looped, at a volume.
#pragma once

#include <string>

#include "engine/audio/AudioVoice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    std::string clip;
    bool loop = false;
    float volume = 1;
    bool playOnAwake = false;

    static void DeclareFields(FieldTable<AudioSource>& f) {
        f.Field("clip", &AudioSource::clip).Field("loop", &AudioSource::loop).Field("volume", &AudioSource::volume);
        f.Field("playOnAwake", &AudioSource::playOnAwake);
        f.Method("Play", &AudioSource::Play).Method("Stop", &AudioSource::Stop);
    }

    // Loads the clip named by `clip` if it changed, then plays from the start.
    void Play();
    void Stop();
    bool isPlaying() const { return voice_.IsPlaying(); }
    // The clip's length in seconds (0 when it has none).
    float ClipLength() const;
    void SetClip(const std::string& path);

    void Awake() override;
    void OnDisable() override { voice_.Stop(); }

private:
    void EnsureVoice();
    void Sync();
    AudioVoice voice_;
    std::string loaded_;
    std::string missing_;
};

void RegisterAudioComponents();

}  // namespace engine
