// Decimal text reads the same on every build: the desktop's from_chars and
// the web build's strtod stand-in give one answer per text.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "engine/core/DecimalText.h"

namespace {

// Feeds short texts to the decimal parser and checks the error code, the value and how far it
// read. The table holds the spots where strtod and from_chars differ by nature: a leading plus or
// space is refused, and hexadecimal is not understood.
struct Case {
    std::string_view text;
    bool ok;
    double value;
    std::size_t used;  // characters read
};

TEST(DecimalTextTest, ReadsByTheSameRulesEverywhere) {
    // Reading stops at the first character that does not fit: "0x10" gives 0 after one character,
    // and "2e" gives 2 with the unfinished exponent left over.
    const Case cases[] = {
        {"12.5", true, 12.5, 4},   {"-0.25", true, -0.25, 5}, {"3e2", true, 300, 3},  {".5", true, 0.5, 2},
        {"7", true, 7, 1},         {"1.5x", true, 1.5, 3},    {"2e", true, 2, 1},     {"", false, 0, 0},
        {"+1", false, 0, 0},       {" 1", false, 0, 0},       {"abc", false, 0, 0},   {"-", false, 0, 0},
        {"0x10", true, 0, 1},      {"1,5", true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -99;
        auto [ptr, ec] = engine::ParseDecimal(c.text.data(), c.text.data() + c.text.size(), value);
        EXPECT_EQ(ec == std::errc(), c.ok);
        // After a refusal neither the value nor the end position is checked.
        if (!c.ok) continue;
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(static_cast<std::size_t>(ptr - c.text.data()), c.used);
    }
}

TEST(DecimalTextTest, OutOfRangeAndNonFiniteAreTold) {
    double value = 0;
    const std::string_view huge = "1e999";
    EXPECT_EQ(engine::ParseDecimal(huge.data(), huge.data() + huge.size(), value).ec, std::errc::result_out_of_range);
    const std::string_view inf = "inf";
    ASSERT_EQ(engine::ParseDecimal(inf.data(), inf.data() + inf.size(), value).ec, std::errc());
    // Infinity written out is a successful read, so a caller that needs a finite number has to
    // check for itself.
    EXPECT_TRUE(std::isinf(value));
}

}  // namespace
