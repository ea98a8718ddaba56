// The integer form every save and wave value is read with.
#include <gtest/gtest.h>

#include <optional>

#include "game/data/XmlText.h"

TEST(XmlTextTest, ParseIntAcceptsSignAndBlanksOnly) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> expected;
    };
    // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus is applied. The last row is one above the largest value and must give no number
    // instead of wrapping.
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
        EXPECT_EQ(XmlText::ParseInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(XmlTextTest, InnerTextKeepsAllTextVerbatim) {
    pugi::xml_document doc;
    ASSERT_TRUE(XmlText::Parse("<a> 12 <b>x</b><![CDATA[&y]]>&lt;</a>", doc, "test"));
    // The pieces are joined in document order: " 12 ", then "x" from the child element, "&y" from
    // the CDATA section and the decoded "<".
    EXPECT_EQ(XmlText::InnerText(doc.child("a")), " 12 x&y<");
}
