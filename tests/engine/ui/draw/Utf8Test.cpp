// UTF-8 decoding of label text, including every kind of broken input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/draw/Utf8.h"

namespace {

// Decodes a whole string by calling DecodeUtf8 until the offset it advances reaches the end. A
// decoder that failed to move on would loop forever and keep growing the result, so that case is
// reported as a failure and ends the loop.
std::vector<char32_t> DecodeAll(std::string_view text) {
    std::vector<char32_t> out;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t before = offset;
        out.push_back(engine::DecodeUtf8(text, offset));
        if (offset <= before) {
            ADD_FAILURE() << "decoding did not move on at byte " << before;
            break;
        }
    }
    return out;
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::vector<char32_t> expected;
};

constexpr char32_t R = engine::kReplacementCharacter;

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, YieldsExpectedCodePoints) {
    EXPECT_EQ(DecodeAll(GetParam().bytes), GetParam().expected);
}

// A sequence cut short gives one replacement for its valid start, so E2 9C before A counts once.
// Where the second byte is not allowed after its lead, as in E0 80 AF, the lead fails alone and
// each following byte fails again, giving three. Literals are split where the next letter would
// extend a hex escape.
INSTANTIATE_TEST_SUITE_P(
    Labels, Utf8Decoding,
    ::testing::Values(
        Utf8Case{"Ascii", "+25 1/3", {U'+', U'2', U'5', U' ', U'1', U'/', U'3'}},
        Utf8Case{"TwoByte", "caf\xC3\xA9 \xC3\x97", {U'c', U'a', U'f', 0xE9, U' ', 0xD7}},
        Utf8Case{"ThreeByte", "\xE2\x9C\x93\xE2\x80\xA2", {0x2713, 0x2022}},
        Utf8Case{"FourByte", "\xF0\x9F\x98\x80!", {0x1F600, U'!'}},
        Utf8Case{"StrayContinuation", "a\x80" "b", {U'a', R, U'b'}},
        Utf8Case{"InvalidLeads", "\xFF\xC0\xC1\xF5", {R, R, R, R}},
        Utf8Case{"OverlongSlash", "\xC0\xAF", {R, R}},
        Utf8Case{"OverlongThreeByte", "\xE0\x80\xAF", {R, R, R}},
        Utf8Case{"Surrogate", "\xED\xA0\x80", {R, R, R}},
        Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80", {R, R, R, R}},
        Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        Utf8Case{"TruncatedThenAscii", "\xE2\x9C" "A", {R, U'A'}},
        Utf8Case{"TruncatedAtEnd", "x\xF0\x9F\x98", {U'x', R}},
        // Debug-log text is Chinese: it must decode even though it is never drawn.
        Utf8Case{"Chinese", "\xE9\x87\x91\xE5\xB8\x81", {0x91D1, 0x5E01}}),
    [](const ::testing::TestParamInfo<Utf8Case>& p) { return std::string(p.param.name); });

TEST(Utf8, AtEndReturnsZeroAndStays) {
    // The offset equals the length of the text, so there is nothing left to read and it must not
    // move past the end.
    std::size_t offset = 3;
    EXPECT_EQ(engine::DecodeUtf8("abc", offset), 0u);
    EXPECT_EQ(offset, 3u);
}

}  // namespace
