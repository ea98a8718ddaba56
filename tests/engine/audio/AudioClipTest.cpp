// WAV reading: good files load, damaged ones are refused with one log line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds small WAV files in memory, byte by byte, and feeds them to the clip parser. The Put
// helpers append little-endian fields to a growing buffer, MakeWav strings them into a whole file
// from a WavShape, and the damaging functions start from that good file and spoil one thing. A
// ParseCase carries its maker as a function, so the bytes are made inside the test that uses them.
// Two plain tests then check the decoded values and the way through a real file.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// The low half goes first, so 22050, which is 0x5622, is stored as the bytes 22 56 00 00.
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The defaults describe a file that loads, so a case names only the fields it changes and a
// refusal can be put down to them.
struct WavShape {
    int channels = 1;
    int bits = 16;
    int format = 1;
    int frames = 100;
    bool extraChunk = false;  // an odd-sized chunk before the data
};

// With the default shape the file is 244 bytes: 12 up to the WAVE tag, 24 for the format chunk, 8
// for the data header and 200 of samples.
Bytes MakeWav(const WavShape& shape) {
    Bytes body;
    PutTag(body, "WAVE");
    PutTag(body, "fmt ");
    Put32(body, 16);
    Put16(body, static_cast<std::uint32_t>(shape.format));
    Put16(body, static_cast<std::uint32_t>(shape.channels));
    Put32(body, 22050);
    Put32(body, static_cast<std::uint32_t>(22050 * shape.channels * shape.bits / 8));
    Put16(body, static_cast<std::uint32_t>(shape.channels * shape.bits / 8));
    Put16(body, static_cast<std::uint32_t>(shape.bits));
    if (shape.extraChunk) {
        PutTag(body, "LIST");
        // The chunk declares 3 bytes but takes up 4, as RIFF pads odd chunks to an even length. A
        // reader that skips only 3 would look for the data tag one byte too early.
        Put32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});
    }
    PutTag(body, "data");
    std::uint32_t count = static_cast<std::uint32_t>(shape.frames * shape.channels);
    Put32(body, count * static_cast<std::uint32_t>(shape.bits / 8));
    // The rising values make a sample's position visible: index 0 holds -1000, index 1 holds -963.
    // The cast to 16 bits wraps the values that outgrow the range in longer files.
    for (std::uint32_t i = 0; i < count; ++i) Put16(body, static_cast<std::uint16_t>(static_cast<std::int16_t>(i * 37 - 1000)));
    Bytes file;
    PutTag(file, "RIFF");
    // This size counts what follows the field, so the body has to be complete first; for the
    // default shape it is 236.
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

struct ParseCase {
    const char* name;
    std::function<Bytes()> make;
    bool loads;
    const char* reason;  // part of the log line when refused
};

class AudioClipParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(AudioClipParse, LoadsOrRefusesWithOneLine) {
    const ParseCase& c = GetParam();
    Bytes bytes = c.make();
    engine::LogCapture log;
    auto clip = engine::AudioClip::ParseWav(bytes, "case.wav");
    if (c.loads) {
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(log.Lines().empty());
    } else {
        EXPECT_EQ(clip, nullptr);
        // Fatal on purpose, because the last check indexes the first line and there must be one.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("case.wav"));
        EXPECT_TRUE(log.Contains(c.reason)) << log.Lines()[0];
    }
}

// The data header still promises 200 bytes while only 149 are left.
Bytes Truncated() {
    Bytes b = MakeWav({});
    b.resize(b.size() - 51);
    return b;
}
Bytes WrongHeader() {
    Bytes b = MakeWav({});
    std::memcpy(b.data(), "RIFX", 4);
    return b;
}
// 24 bytes end 4 bytes into the 16 that the format chunk declares.
Bytes CutInsideFormat() {
    Bytes b = MakeWav({});
    b.resize(24);
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Files, AudioClipParse,
    ::testing::Values(ParseCase{"Mono", [] { return MakeWav({}); }, true, ""},
                      ParseCase{"StereoWithOddChunk", [] { return MakeWav({.channels = 2, .extraChunk = true}); }, true,
                                ""},
                      ParseCase{"TruncatedData", Truncated, false, "truncated"},
                      ParseCase{"WrongHeader", WrongHeader, false, "not a RIFF/WAVE"},
                      ParseCase{"ZeroLengthData", [] { return MakeWav({.frames = 0}); }, false, "no samples"},
                      ParseCase{"EightBit", [] { return MakeWav({.bits = 8}); }, false, "16-bit"},
                      ParseCase{"Compressed", [] { return MakeWav({.format = 2}); }, false, "PCM"},
                      ParseCase{"SixChannels", [] { return MakeWav({.channels = 6}); }, false, "mono and stereo"},
                      ParseCase{"CutInsideFormat", CutInsideFormat, false, "format chunk"},
                      ParseCase{"Empty", [] { return Bytes{}; }, false, "not a RIFF/WAVE"}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(AudioClip, KeepsSamplesAndTiming) {
    Bytes bytes = MakeWav({.channels = 2, .frames = 2205, .extraChunk = true});
    auto clip = engine::AudioClip::ParseWav(bytes, "stereo.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->FrameCount(), 2205u);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.1);
    EXPECT_EQ(clip->Samples()[0], -1000);
    // Samples are interleaved, so in stereo index 3 is the right channel of the second frame: 3 *
    // 37 - 1000 = -889.
    EXPECT_EQ(clip->Samples()[3], static_cast<std::int16_t>(3 * 37 - 1000));
}

TEST(AudioClip, LoadsFromDiskAndRefusesMissingFile) {
    std::string path = ::testing::TempDir() + "clip_test.wav";
    Bytes bytes = MakeWav({.frames = 441});
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    auto clip = engine::AudioClip::LoadWav(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->FrameCount(), 441u);
    std::remove(path.c_str());

    // The capture starts after the good load, and the file has just been deleted, so the one line
    // counted belongs to the second load.
    engine::LogCapture log;
    EXPECT_EQ(engine::AudioClip::LoadWav(path), nullptr);
    EXPECT_EQ(log.Count("not found"), 1);
}

}  // namespace
