// The number forms the data is read with.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/data/NumberText.h"

// Runs three tables of texts through the parsers for integers, decimals and two-digit indexes,
// where an empty optional means the text must be refused. Each parser refuses bad input outright
// and returns no partial value, so "12a" is not 12.
TEST(NumberTextTest, ParseIntAcceptsSignAndBlanksOnly) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> expected;
    };
    const Case cases[] = {
        {"0", 0},
        {" -1 ", -1},
        {"+7", 7},
        {"\t42\r\n", 42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"1.5", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"0x10", std::nullopt},
        {"2147483648", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::ParseInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(NumberTextTest, ParseNumberTakesPlainDecimals) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // Digits on one side of the point are enough, so "3." and "+.25" pass but "." does not.
    // Exponents and commas are refused. The limit is one billion inclusive: 1000000000 passes and
    // half a unit more fails.
    const Case cases[] = {
        {"1.5", 1.5},          {" -2 ", -2.0},        {"+.25", 0.25},           {"3.", 3.0},
        {"32.5", 32.5},        {"0.1", 0.1},          {"12345.678", 12345.678}, {"", std::nullopt},
        {".", std::nullopt},   {"-", std::nullopt},   {"1,5", std::nullopt},    {"1.2.3", std::nullopt},
        {"1e3", std::nullopt}, {"nan", std::nullopt}, {"- 1", std::nullopt},
        {"1000000000", 1e9},   {"1000000000.5", std::nullopt},
        {"-1000000001", std::nullopt},
    };
    // So many digits that the sum overflows: refused, not infinite.
    EXPECT_EQ(NumberText::ParseNumber(std::string(400, '9')), std::nullopt);
    EXPECT_EQ(NumberText::ParseNumber(std::string(400, '9') + "." + std::string(400, '9')), std::nullopt);
    for (const Case& c : cases) {
        // Doubles are compared exactly, so 0.1 and 12345.678 must come out as the very values the
        // compiler gives those literals; a tiny rounding error in the parser fails here.
        EXPECT_EQ(NumberText::ParseNumber(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(NumberTextTest, TwoDigitsAtReadsAnIndexInsideAPath) {
    struct Case {
        const char* text;
        std::size_t position;
        std::optional<int> expected;
    };
    // The position counts from zero to the first digit. Both characters must exist and be digits,
    // so a single 7 at the end fails, and so does "-1", though it is a valid integer. A position
    // beyond the text, as with the empty one, gives no value.
    const Case cases[] = {
        {"ShopShip/ShipModel_07", 19, 7},
        {"ShopShip/ShipModel_25", 19, 25},
        {"ShipModel_12(Clone)", 10, 12},
        {"EnemyShips/Enemy_04", 17, 4},
        {"ShopShip/ShipModel_7", 19, std::nullopt},
        {"ShopShip/ShipModel_", 19, std::nullopt},
        {"", 19, std::nullopt},
        {"ShopShip/ShipModel_x7", 19, std::nullopt},
        {"ShopShip/ShipModel_-1", 19, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::TwoDigitsAt(c.text, c.position), c.expected) << c.text;
    }
}
