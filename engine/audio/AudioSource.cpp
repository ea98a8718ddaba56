// Audio sources on the shared device, advanced once a frame by a scene
// system on the game clock (a paused game holds its sounds).
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/Resources.h"

namespace engine {
namespace {

class AudioSystem : public SceneSystem {
public:
    explicit AudioSystem(Scene&) {}
    void OnFrameEnd() override { AudioOutput::Device().Update(Time::deltaTime()); }
};

}  // namespace

void AudioSource::Awake() {
    GetScene().System<AudioSystem>();
    EnsureVoice();
    if (playOnAwake) Play();
}

void AudioSource::EnsureVoice() {
    if (voice_.Valid()) return;
    // A clip or settings given before the voice existed still count.
    voice_ = AudioOutput::Device().CreateVoice();
    loaded_.clear();
    Sync();
}

void AudioSource::Sync() {
    if (!voice_.Valid()) return;
    if (clip != loaded_) {
        const AudioClip* c = nullptr;
        bool found = clip.empty();
        if (!clip.empty()) {
            std::string file = Resources::Locate(clip, ".wav");
            if (!file.empty()) c = AudioOutput::Device().LoadClip(file);
            found = !file.empty();
            // A clip still being made (the web build makes its sounds while
            // the game starts) is looked for again on the next Play.
            if (!found && missing_ != clip) {
                missing_ = clip;
                Debug::Log("audio clip not found: " + clip);
            }
        }
        if (found) loaded_ = clip;
        voice_.SetClip(c);
    }
    voice_.SetLoop(loop);
    voice_.SetVolume(volume);
}

void AudioSource::SetClip(const std::string& path) {
    clip = path;
    if (voice_.Valid()) Sync();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    EnsureVoice();
    Sync();
    voice_.Play();
}

void AudioSource::Stop() { voice_.Stop(); }

float AudioSource::ClipLength() const {
    const AudioClip* c = voice_.Clip();
    return c ? static_cast<float>(c->Length()) : 0.0f;
}

void RegisterAudioComponents() { ComponentRegistry::Instance().Register<AudioSource>("AudioSource"); }

}  // namespace engine
