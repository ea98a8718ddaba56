// Every sound the game ships is synthesised, written and read back as a clip
// the device accepts: present, audible, not clipped, of a sensible length,
// and the music loops have no click where they wrap.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "tools/soundgen/SoundCatalog.h"
#include "tools/soundgen/WavWriter.h"

namespace {

// Checks the generated sounds against a table of what is expected of them. For each row the sound
// is rendered, written to a temporary WAV file and loaded again, so the samples measured have been
// through the writer and the reader. The measurements cover length, loudness and the first and
// last frames. A separate test compares the table with the catalogue in both directions, so
// neither can gain or lose a sound alone.
struct Expected {
    const char* path;
    int channels;
    double minSeconds;
    double maxSeconds;
    bool loops;
};

const Expected kExpected[] = {
    {"Sounds/Musics/Music_StartBackground", 2, 28.0, 40.0, true},
    {"Sounds/Musics/Music_GameBackground_00", 2, 28.0, 40.0, true},
    {"Sounds/Effects/GunFire", 1, 0.4, 1.5, false},
    {"Sounds/Effects/GunVolley", 1, 1.0, 3.0, false},
    {"Sounds/Effects/ShellSplash", 1, 0.6, 2.0, false},
    {"Sounds/Effects/ShellHit", 1, 0.3, 1.2, false},
    {"Sounds/Effects/Explosion", 1, 1.5, 4.0, false},
    {"Sounds/Effects/GetGold", 1, 0.3, 1.2, false},
    {"Sounds/Effects/GetLife", 1, 0.5, 1.8, false},
    {"Sounds/Effects/ClickButton", 1, 0.03, 0.2, false},
    {"Sounds/Effects/OpenTips", 1, 0.3, 1.2, false},
    {"Sounds/Effects/ShipItemChoose", 1, 0.15, 0.6, false},
    {"Sounds/Effects/GetNewShip", 1, 1.2, 3.5, false},
    {"Sounds/Effects/NewRecord", 1, 1.5, 4.0, false},
    {"Sounds/Effects/Result", 1, 1.0, 3.5, false},
};

// 32768 * 10^(-1/20) is about 29204.5, cut to a whole number.
constexpr int kMinusOneDbfs = 29204;

// Renders one catalogue sound, writes it as the build does and reads it back.
std::unique_ptr<engine::AudioClip> RenderThroughFile(const std::string& path) {
    // Null stands for three failures: the path is not in the catalogue, the file cannot be
    // written, or it does not load.
    for (const soundgen::SoundSpec& entry : soundgen::SoundCatalog()) {
        if (path != entry.resourcePath) continue;
        soundgen::Track track = entry.render();
        std::string file = ::testing::TempDir() + "soundgen_test/" + path + ".wav";
        if (!soundgen::WriteWav(file, track.Channels(), soundgen::kSampleRate, track.ToPcm16())) return nullptr;
        auto clip = engine::AudioClip::LoadWav(file);
        // The file can go before the checks run, since they read the samples from the clip.
        std::remove(file.c_str());
        return clip;
    }
    return nullptr;
}

class GeneratedSounds : public ::testing::TestWithParam<Expected> {};

TEST_P(GeneratedSounds, IsPlayableAudibleAndUnclipped) {
    const Expected& e = GetParam();
    auto loaded = RenderThroughFile(e.path);
    ASSERT_NE(loaded, nullptr) << "not generated, or the written file does not load";
    const engine::AudioClip& clip = *loaded;
    EXPECT_EQ(clip.Channels(), e.channels);
    EXPECT_GE(clip.Length(), e.minSeconds);
    EXPECT_LE(clip.Length(), e.maxSeconds);

    const auto& samples = clip.Samples();
    int peak = 0;
    double sum = 0.0;
    for (std::int16_t s : samples) {
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        sum += static_cast<double>(s) * s;
    }
    // The limits below allow an RMS of roughly 583 to 13045. Pure silence gives a logarithm of
    // zero, minus infinity, and fails the lower one.
    double rmsDb = 20.0 * std::log10(std::sqrt(sum / samples.size()) / 32768.0);
    EXPECT_LE(peak, kMinusOneDbfs) << "peak above -1 dBFS";
    EXPECT_GT(rmsDb, -35.0) << "too quiet to hear in a game";
    EXPECT_LT(rmsDb, -8.0) << "squashed flat";

    int channels = clip.Channels();
    std::size_t frames = clip.FrameCount();
    for (int c = 0; c < channels; ++c) {
        int first = samples[c];
        // Samples are interleaved: with 2 channels and 3 frames, channel 1 ends at index 2 * 2 + 1
        // = 5.
        int last = samples[(frames - 1) * channels + c];
        if (e.loops) {
            // A loop jumps from the last frame straight to the first, so the two must be close,
            // here within about 5% of full scale.
            EXPECT_LT(std::abs(first - last), 1500) << "audible step where the loop wraps, channel " << c;
        } else {
            EXPECT_LT(std::abs(last), 300) << "a one-shot must end at rest, channel " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catalog, GeneratedSounds, ::testing::ValuesIn(kExpected), [](const auto& tp) {
    std::string name = tp.param.path;
    // Test names may not contain slashes, so only the part after the last one is kept.
    return name.substr(name.rfind('/') + 1);
});

TEST(GeneratedSoundsCatalog, ShipsExactlyTheKnownSounds) {
    std::map<std::string, int> produced;
    for (const soundgen::SoundSpec& entry : soundgen::SoundCatalog()) ++produced[entry.resourcePath];
    // Indexing adds a missing path with a count of zero. That fails here, and it also keeps the
    // size check below about extra sounds alone.
    for (const Expected& e : kExpected) EXPECT_EQ(produced[e.path], 1) << e.path;
    EXPECT_EQ(produced.size(), std::size(kExpected)) << "a generated sound has no check here";
}

}  // namespace
