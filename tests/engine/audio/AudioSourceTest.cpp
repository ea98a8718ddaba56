// Audio sources in a scene: clips by resource path, play and stop on the
// game clock, a missing clip is a log line and silence.
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineFixture.h"
#include "tools/soundgen/WavWriter.h"

using namespace engine;

namespace {

// Runs audio sources inside a loaded scene, with the output silent so that frames, not a sound
// card, move the time. SetUp writes a beep and a scene whose objects differ in one respect each: a
// plain source, a looping one that starts by itself, one with no file behind its clip and one that
// is asleep. The tests look up a component by object name, drive it and step the scene.
class AudioSourceTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioOutput::Open(AudioDevice::Output::Silent);
        // The component types have to be registered before a scene naming them is loaded.
        RegisterAudioComponents();
        std::vector<std::int16_t> pcm(22050, 1000);  // half a second at 44.1 kHz
        ASSERT_TRUE(soundgen::WriteWav(content.File("Sounds/Effects/Beep.wav"), 1, 44100, pcm));
        WriteScene("S", R"(<Object name="Gun"><AudioSource clip="Sounds/Effects/Beep"/></Object>
<Object name="Music"><AudioSource clip="Sounds/Effects/Beep" loop="true" playOnAwake="true"/></Object>
<Object name="Broken"><AudioSource clip="Sounds/Nothing"/></Object>
<Object name="Sleeper" active="false"><AudioSource/></Object>
)");
    }
    void TearDown() override {
        // The base fixture goes first, so whatever it still releases finds the output open.
        EngineFixture::TearDown();
        AudioOutput::Close();
    }
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOnTheGameClock) {
    Scene& scene = LoadScene("S");
    auto* gun = scene.Find("Gun")->GetComponent<AudioSource>();
    auto* music = scene.Find("Music")->GetComponent<AudioSource>();
    EXPECT_FALSE(gun->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(gun->ClipLength(), 0.5f, 1e-3f);
    gun->Play();
    // A frame is 0.02 s, so 20 frames stay inside the half-second beep and 10 more pass its end.
    Frames(20);  // 0.4 s
    EXPECT_TRUE(gun->isPlaying());
    Frames(10);  // 0.6 s
    EXPECT_FALSE(gun->isPlaying());
    EXPECT_TRUE(music->isPlaying());  // loops
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    gun->Play();
    scene.Find("Gun")->SetActive(false);  // switching off silences it
    EXPECT_FALSE(gun->isPlaying());
}

TEST_F(AudioSourceTest, MissingClipLogsAndStaysSilent) {
    Scene& scene = LoadScene("S");
    auto* broken = scene.Find("Broken")->GetComponent<AudioSource>();
    broken->Play();
    EXPECT_FALSE(broken->isPlaying());
    EXPECT_TRUE(log.Contains("audio clip not found: Sounds/Nothing"));
}

TEST_F(AudioSourceTest, ClipThatArrivesLaterPlaysOnTheNextPlay) {
    Scene& scene = LoadScene("S");
    auto* late = scene.Find("Broken")->GetComponent<AudioSource>();
    late->Play();
    // The second try is as silent as the first but must not log again, or a gun firing every
    // second would flood the log.
    late->Play();
    EXPECT_FALSE(late->isPlaying());
    EXPECT_EQ(log.Count("audio clip not found: Sounds/Nothing"), 1);
    std::vector<std::int16_t> pcm(4410, 500);
    ASSERT_TRUE(soundgen::WriteWav(content.File("Sounds/Nothing.wav"), 1, 44100, pcm));
    // The miss is remembered for the log only: the clip is looked for again on this call and
    // found, 4410 samples at 44.1 kHz being 0.1 s.
    late->Play();
    EXPECT_TRUE(late->isPlaying());
    EXPECT_NEAR(late->ClipLength(), 0.1f, 1e-3f);
}

}  // namespace

namespace {

TEST_F(AudioSourceTest, ClipGivenBeforeWakingIsKept) {
    Scene& scene = LoadScene("S");
    SceneObject* sleeper = scene.Find("Sleeper", true);
    auto* source = sleeper->GetComponent<AudioSource>();
    // The scene file gives this object no clip, so waking must not overwrite the one set while it
    // was inactive.
    source->SetClip("Sounds/Effects/Beep");
    sleeper->SetActive(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->ClipLength(), 0.5f, 1e-3f);
}

}  // namespace
