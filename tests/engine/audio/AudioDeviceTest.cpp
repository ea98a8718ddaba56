// Voices on the silent output (timed by the owner's clock) and on OpenAL's
// null backend (pooled sources, stealing, no crash without a sound card).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace {

// Plays constant tones through an audio device and checks what the voice handles report. On the
// silent output, time moves only through Update, so clip lengths and steps can be chosen to land
// just before or after an end. The tests share one pattern: a clip is added to the device, a voice
// is created from it, given the clip and played. The last fixture repeats the basics on OpenAL,
// where a limited pool of sources is shared among the voices and the tones are long enough not to
// run out.
std::unique_ptr<engine::AudioClip> Tone(double seconds, int channels = 1) {
    const int rate = 22050;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate) * channels, 1000);
    return std::make_unique<engine::AudioClip>("tone", channels, rate, std::move(samples));
}

// The device must be declared before the clip pointer, since members are initialised in order and
// the clip's initialiser calls the device. Each test gets a new fixture, so no voice or pause
// carries over.
class SilentDevice : public ::testing::Test {
protected:
    engine::AudioDevice device{engine::AudioDevice::Output::Silent};
    const engine::AudioClip* second = device.AddClip(Tone(1.0));
};

struct ClockCase {
    const char* name;
    bool loop;
    std::vector<double> steps;
    bool playingAfter;
};

class SilentClock : public SilentDevice, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(SilentClock, PlaysForTheClipsLength) {
    const ClockCase& c = GetParam();
    engine::AudioVoice voice = device.CreateVoice();
    voice.SetClip(second);
    voice.SetLoop(c.loop);
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    for (double step : c.steps) device.Update(step);
    EXPECT_EQ(voice.IsPlaying(), c.playingAfter);
}

INSTANTIATE_TEST_SUITE_P(Steps, SilentClock,
                         ::testing::Values(ClockCase{"JustBeforeEnd", false, {0.5, 0.49}, true},
                                           ClockCase{"AtEnd", false, {0.5, 0.5}, false},
                                           ClockCase{"LongFrame", false, {3.0}, false},
                                           ClockCase{"LoopKeepsGoing", true, {0.7, 0.7, 0.7, 5.0}, true},
                                           ClockCase{"BadStepsIgnored", false, {-2.0, 1e300 * 0.0, 0.9}, true}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(SilentDevice, PlayRestartsAndStopEnds) {
    engine::AudioVoice voice = device.CreateVoice();
    voice.SetClip(second);
    voice.Play();
    device.Update(0.8);
    // Without the restart the voice would stand at 1.6 s after the next step and be over; with it,
    // it stands at 0.8 s.
    voice.Play();
    device.Update(0.8);
    EXPECT_TRUE(voice.IsPlaying()) << "a replay starts from the beginning";
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    device.Update(0.1);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(SilentDevice, PauseHoldsEveryVoice) {
    engine::AudioVoice a = device.CreateVoice();
    engine::AudioVoice b = device.CreateVoice();
    a.SetClip(second);
    b.SetClip(second);
    a.Play();
    device.Update(0.6);
    device.PauseAll();
    // A voice started while the device is paused reports that it is playing but does not advance,
    // so the 10 s step moves neither voice.
    b.Play();
    device.Update(10.0);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    device.ResumeAll();
    // The first voice goes from 0.6 to 1.1 s and ends; the second is only 0.5 s in.
    device.Update(0.5);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
}

// A paused game: what sounded at the pause holds its place, what starts
// after plays, and the app's own pause neither frees nor loses the hold.
TEST_F(SilentDevice, HoldKeepsWhatSoundedAndLetsNewVoicesPlay) {
    engine::AudioVoice battle = device.CreateVoice();
    engine::AudioVoice click = device.CreateVoice();
    battle.SetClip(second);
    click.SetClip(second);
    battle.Play();
    device.Update(0.6);
    device.HoldPlaying();
    EXPECT_EQ(device.HeldCount(), 1);
    click.Play();
    // One second is the whole clip for the click, while the held voice stays at 0.6 s.
    device.Update(1.0);
    EXPECT_FALSE(click.IsPlaying()) << "a voice started during the hold plays out";
    EXPECT_TRUE(battle.IsPlaying());

    // The app's pause and the game's hold are separate states: ResumeAll lifts the first only, so
    // the 10 s step must not reach the held voice.
    device.PauseAll();
    device.ResumeAll();
    device.Update(10.0);
    EXPECT_TRUE(battle.IsPlaying()) << "the app coming back does not end the game's pause";

    device.ReleaseHeld();
    EXPECT_EQ(device.HeldCount(), 0);
    // 0.6 + 0.35 = 0.95 s, still inside the clip; the 0.1 s after it makes 1.05 s and ends it.
    device.Update(0.35);
    EXPECT_TRUE(battle.IsPlaying()) << "it goes on from 0.6 s, not from the start";
    device.Update(0.1);
    EXPECT_FALSE(battle.IsPlaying());

    battle.Play();
    device.HoldPlaying();
    // The voice is held at this point, and playing it again takes it out of the hold, which brings
    // the count back to zero.
    battle.Play();
    EXPECT_EQ(device.HeldCount(), 0) << "playing again starts afresh";
    battle.Stop();
    device.HoldPlaying();
    EXPECT_EQ(device.HeldCount(), 0) << "nothing sounds, nothing is held";
}

TEST_F(SilentDevice, VoicesWithoutClipOrDeviceStayQuiet) {
    engine::AudioVoice noClip = device.CreateVoice();
    noClip.Play();
    EXPECT_FALSE(noClip.IsPlaying());

    engine::AudioVoice playing = device.CreateVoice();
    playing.SetClip(second);
    playing.Play();
    playing.SetClip(nullptr);
    EXPECT_FALSE(playing.IsPlaying()) << "changing the clip stops the old one";

    // A default-made handle belongs to no device, so its calls must do nothing, and the clip it is
    // given is not kept.
    engine::AudioVoice detached;
    detached.SetClip(second);
    detached.Play();
    EXPECT_FALSE(detached.IsPlaying());
    EXPECT_EQ(detached.Clip(), nullptr);
}

TEST_F(SilentDevice, KeepsSettingsAndMovesHandles) {
    engine::AudioVoice voice = device.CreateVoice();
    voice.SetVolume(1.7f);
    // Volume is clamped to the range 0 to 1 on both sides, not refused.
    EXPECT_FLOAT_EQ(voice.Volume(), 1.0f);
    voice.SetVolume(-0.5f);
    EXPECT_FLOAT_EQ(voice.Volume(), 0.0f);
    voice.SetLoop(true);
    voice.SetClip(second);
    voice.Play();

    engine::AudioVoice moved = std::move(voice);
    EXPECT_FALSE(voice.Valid());
    EXPECT_TRUE(moved.IsPlaying());
    EXPECT_TRUE(moved.Loop());
    // Assigning an empty handle lets go of the voice the old one owned, which stops it and frees
    // its slot.
    moved = engine::AudioVoice();
    EXPECT_FALSE(moved.IsPlaying());

    // The released slot is handed out again, fresh.
    engine::AudioVoice reused = device.CreateVoice();
    // The slot's last user had a clip and looping set, so both must have been cleared on the way.
    EXPECT_EQ(reused.Clip(), nullptr);
    EXPECT_FALSE(reused.Loop());
}

TEST_F(SilentDevice, LoadsEachFileOnce) {
    engine::LogCapture log;
    const engine::AudioClip* missing = device.LoadClip("/nonexistent/Sounds/None.wav");
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(log.Count("None.wav"), 1);
}

TEST(AudioDeviceOutput, NoDeviceMeansSilentAndWorking) {
    // OpenAL reads the variable when it picks a driver, so it has to be set before the device is
    // made.
    setenv("ALSOFT_DRIVERS", "null", 1);
    engine::LogCapture log;
    engine::AudioDevice device(engine::AudioDevice::Output::Default, "No Such Sound Card");
    ASSERT_TRUE(device.IsSilent());
    EXPECT_EQ(log.Count("runs silent"), 1);
    const engine::AudioClip* clip = device.AddClip(Tone(0.5));
    engine::AudioVoice voice = device.CreateVoice();
    voice.SetClip(clip);
    voice.Play();
    // The fallback is timed by Update like the chosen silent output: 0.6 s is past the 0.5 s clip.
    device.Update(0.6);
    EXPECT_FALSE(voice.IsPlaying());
}

class NullBackend : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        device = std::make_unique<engine::AudioDevice>();
        if (device->IsSilent()) GTEST_SKIP() << "OpenAL's null backend did not open";
    }
    // Held by pointer so that SetUp can set the environment first; a plain member would open
    // before it.
    std::unique_ptr<engine::AudioDevice> device;
};

TEST_F(NullBackend, PlaysStopsAndSharesSources) {
    const engine::AudioClip* music = device->AddClip(Tone(30.0, 2));
    engine::AudioVoice voice = device->CreateVoice();
    voice.SetClip(music);
    voice.SetLoop(true);
    voice.Play();
    device->Update(0.016);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_EQ(device->SourcesInUse(), 1);
    device->PauseAll();
    // An update during the pause must not take the paused source for a finished one and end the
    // voice.
    device->Update(0.016);
    EXPECT_TRUE(voice.IsPlaying());
    device->ResumeAll();
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    // Stopping hands the source back to the pool at once, with no update in between.
    EXPECT_EQ(device->SourcesInUse(), 0);
}

TEST_F(NullBackend, OldestVoiceGivesUpItsSourceWhenAllAreBusy) {
    const engine::AudioClip* clip = device->AddClip(Tone(30.0));
    std::vector<engine::AudioVoice> voices;
    // The bound is inclusive, so one voice more than the pool holds is started, and the last takes
    // its source from the first. The vector moves the handles as it grows, so they must go on
    // working after a move.
    for (int i = 0; i <= engine::AudioDevice::kSourcePoolSize; ++i) {
        voices.push_back(device->CreateVoice());
        voices.back().SetClip(clip);
        voices.back().Play();
    }
    EXPECT_EQ(device->SourcesInUse(), engine::AudioDevice::kSourcePoolSize);
    EXPECT_FALSE(voices.front().IsPlaying());
    EXPECT_TRUE(voices[1].IsPlaying());
    EXPECT_TRUE(voices.back().IsPlaying());
}

}  // namespace
