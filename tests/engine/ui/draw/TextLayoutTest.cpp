// Label layout: measuring agrees with drawing, alignment in a rectangle,
// wrapping, best fit, outline and shadow passes and broken input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DrawTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/draw/TextLayout.h"
#include "engine/ui/draw/UiPainter.h"

namespace {

using engine::FontFace;
using engine::TextAlign;
using engine::TextStyle;
using engine::TextVerticalAlign;
using engine::UiRect;
using engine::UiVertex;

// Label tests run one layout object against the shared test atlas: a test measures or draws a
// string, then compares sizes, raw vertices, or the pixels rasterized from those vertices. gtest
// builds a fresh fixture for each test, so the layout carries over only between calls within one
// test. LineCount() describes the latest call, so it has to be read straight after the Measure or
// Draw it belongs to.
class TextLayoutTest : public ::testing::Test {
protected:
    // Starts from an empty vector on every call, so the results of two draws can be compared index
    // by index. The painter gets no clip, so glyphs that stick out of the rectangle stay in the
    // result.
    std::vector<UiVertex> Draw(std::string_view text, const TextStyle& style, const UiRect& rect) {
        std::vector<UiVertex> vertices;
        engine::UiPainter painter(vertices, drawtest::SharedAtlas());
        drawnSize_ = layout_.Draw(text, style, rect, painter);
        return vertices;
    }

    static TextStyle Style(FontFace face, float size, TextAlign align = TextAlign::Left,
                           TextVerticalAlign vertical = TextVerticalAlign::Top) {
        TextStyle style;
        style.face = face;
        style.size = size;
        style.align = align;
        style.verticalAlign = vertical;
        return style;
    }

    engine::TextLayout layout_{drawtest::SharedAtlas()};
    float drawnSize_ = 0.0f;
};

struct LabelCase {
    const char* name;
    const char* text;
    FontFace face;
    float size;
};

// The multiplication sign's literal is split before the last 2 because a hex escape takes every
// hex digit that follows it: joined up, \x972 would be read as one value.
const LabelCase kLabels[] = {
    {"GoldCounter", "12,450", FontFace::Bold, 48.0f},
    {"Fraction", "1/3", FontFace::Regular, 30.0f},
    {"Percent", "100%", FontFace::Bold, 22.0f},
    {"Kerned", "AVATAR Wave", FontFace::Regular, 40.0f},
    {"Multiplier", "x2 \xC3\x97" "2", FontFace::Bold, 100.0f},
    {"BetweenSizes", "Upgrade", FontFace::Regular, 33.0f},
};

class LabelGeometry : public TextLayoutTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelGeometry, RightAlignedInItsMeasuredWidthMatchesLeftAligned) {
    // Measuring and drawing must add up the same advances and kerning:
    // a label right-aligned in a box exactly its measured width lands where
    // the left-aligned one does.
    const LabelCase& c = GetParam();
    const engine::TextSize size = layout_.Measure(c.text, Style(c.face, c.size));
    // A label measured as zero wide would make the box empty and the comparison below meaningless,
    // so the test stops here.
    ASSERT_GT(size.width, 0.0f);
    const UiRect box{100.0f, 50.0f, size.width, size.height};
    const std::vector<UiVertex> left = Draw(c.text, Style(c.face, c.size, TextAlign::Left), box);
    const std::vector<UiVertex> right = Draw(c.text, Style(c.face, c.size, TextAlign::Right), box);
    ASSERT_EQ(left.size(), right.size());
    ASSERT_FALSE(left.empty());
    for (std::size_t i = 0; i < left.size(); ++i) {
        // One pixel is tight enough to notice a kerning pair counted on one side only: at size 40
        // the kerning test below requires AV to lose more than 1.2, and the Kerned label contains
        // that pair.
        ASSERT_NEAR(left[i].x, right[i].x, 1.0f) << "vertex " << i;
    }
    // The ink stays within the measured box, give or take side bearings.
    float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
    for (const UiVertex& v : left) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // The horizontal slack grows with the font, 4.8 on each side at size 48, while the vertical
    // slack is a flat pixel because the measured height is meant to hold the whole line.
    EXPECT_GE(minX, box.x - 0.1f * c.size);
    EXPECT_LE(maxX, box.Right() + 0.1f * c.size);
    EXPECT_GE(minY, box.y - 1.0f);
    EXPECT_LE(maxY, box.Bottom() + 1.0f);
}

TEST_P(LabelGeometry, CentredInkLandsOnTheRectangleCentre) {
    const LabelCase& c = GetParam();
    // The box ends at x 597 and y 191, inside the 640 by 220 image, so ink that lands in the box
    // is never cut off by the image edge. Its centre is x 317, y 106.
    const UiRect box{37.0f, 21.0f, 560.0f, 170.0f};
    const std::vector<UiVertex> vertices =
        Draw(c.text, Style(c.face, c.size, TextAlign::Centre, TextVerticalAlign::Middle), box);
    const std::vector<float> alpha = drawtest::AlphaImage(vertices, 640, 220, true);
    const drawtest::Ink ink = drawtest::InkOf(alpha, 640);
    ASSERT_TRUE(ink.Any());
    // Horizontally the advance box is centred: the ink is off only by the
    // difference of the outer side bearings.
    EXPECT_NEAR(ink.CentreX(), box.CentreX(), 0.04f * c.size + 1.0f);
    // Vertical centring works on the line box, and the ink of a label such as 12,450 hangs lower
    // on one side because of its comma. So the ink only has to stay inside the box here, not sit
    // on its centre.
    EXPECT_GT(ink.top, box.y);
    EXPECT_LT(ink.bottom, box.Bottom());
}

INSTANTIATE_TEST_SUITE_P(Labels, LabelGeometry, ::testing::ValuesIn(kLabels),
                         [](const ::testing::TestParamInfo<LabelCase>& p) { return std::string(p.param.name); });

TEST_F(TextLayoutTest, SymmetricGlyphCentresWithinAPixel) {
    // Quarter-pixel origins show that any rounding of the glyph position stays below a pixel. At x
    // = 10.25 the box centre is 110.75, and the ink centre may lie anywhere from 109.75 to 111.75.
    for (float x : {10.0f, 10.25f, 10.5f, 10.75f}) {
        const UiRect box{x, 10.0f, 201.0f, 120.0f};
        const std::vector<UiVertex> vertices =
            Draw("H", Style(FontFace::Bold, 54.0f, TextAlign::Centre, TextVerticalAlign::Middle), box);
        const drawtest::Ink ink = drawtest::InkOf(drawtest::AlphaImage(vertices, 240, 140, true), 240);
        EXPECT_NEAR(ink.CentreX(), box.CentreX(), 1.0f) << "box at " << x;
        // Capitals sit on the middle of the line box, not on its top.
        EXPECT_NEAR(ink.CentreY(), box.CentreY(), 0.05f * 54.0f + 1.0f);
    }
}

TEST_F(TextLayoutTest, KerningTightensPairsInMeasureAndDraw) {
    const TextStyle style = Style(FontFace::Regular, 40.0f);
    const float pair = layout_.Measure("AV", style).width;
    const float apart = layout_.Measure("A", style).width + layout_.Measure("V", style).width;
    // The pair must save more than 0.03 of the font size, so more than 1.2 at size 40. A bare
    // less-than would also pass on rounding noise.
    EXPECT_LT(pair, apart - 0.03f * 40.0f);
    const std::vector<UiVertex> kerned = Draw("AV", style, {0, 0, 200, 60});
    const std::vector<UiVertex> single = Draw("V", style, {0, 0, 200, 60});
    // Each glyph is one quad of six vertices, so index 6 below is the first vertex of the V.
    ASSERT_EQ(kerned.size(), 12u);
    const float advanceOfA = layout_.Measure("A", style).width;
    // Subtracting the lone V's first vertex cancels the glyph's own left bearing and leaves the
    // distance the pen moved. That must be the advance of A less the kerning, where the kerning is
    // apart - pair.
    EXPECT_NEAR(kerned[6].x - single[0].x, advanceOfA - (apart - pair), 1.0f);
}

TEST_F(TextLayoutTest, VerticalAlignmentMovesTheBlock) {
    const UiRect box{0, 0, 300, 200};
    const auto top = drawtest::InkOf(
        drawtest::AlphaImage(Draw("Gold", Style(FontFace::Regular, 40.0f, TextAlign::Left), box), 300, 200, true), 300);
    const auto bottom = drawtest::InkOf(
        drawtest::AlphaImage(
            Draw("Gold", Style(FontFace::Regular, 40.0f, TextAlign::Left, TextVerticalAlign::Bottom), box), 300, 200,
            true),
        300);
    // Metrics are per unit of font size, hence the multiplication by 40.
    const float lineHeight = drawtest::SharedAtlas().Metrics(FontFace::Regular).LineHeight() * 40.0f;
    // Both draws have the same gap between the top of the line and its ink, so the gap cancels
    // out. What remains is the free height of the box, 200 less one line.
    EXPECT_NEAR(static_cast<float>(bottom.top - top.top), 200.0f - lineHeight, 1.0f);
    // The difference alone would also hold if both blocks were shifted equally; this pins the
    // top-aligned one to the top of the box.
    EXPECT_LT(top.top, 12);
}

struct WrapCase {
    const char* name;
    const char* text;
    float width;
    int lines;
    float widestLine;  // what lines may reach: the width, unless one glyph is wider
};

class Wrapping : public TextLayoutTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(Wrapping, BreaksIntoLinesThatFitTheWidth) {
    const WrapCase& c = GetParam();
    TextStyle style = Style(FontFace::Regular, 30.0f);
    style.wrap = true;
    // Wrapping needs both the style flag and a width; Measure takes the width as its last
    // argument, while Draw takes it from the rectangle.
    const engine::TextSize size = layout_.Measure(c.text, style, c.width);
    EXPECT_EQ(layout_.LineCount(), c.lines);
    EXPECT_LE(size.width, c.widestLine + 0.01f);
    const float lineHeight = drawtest::SharedAtlas().Metrics(FontFace::Regular).LineHeight() * 30.0f;
    // Every line counts at full height, including an empty one, so the height follows from the
    // line count alone.
    EXPECT_NEAR(size.height, lineHeight * static_cast<float>(c.lines), 0.01f);
    // Drawing wraps the same way: every quad lies within the width.
    const std::vector<UiVertex> vertices = Draw(c.text, style, {0, 0, c.width, 1000});
    EXPECT_EQ(layout_.LineCount(), c.lines);
    for (const UiVertex& v : vertices) {
        // Quad corners get 3 units of slack where the measured width got 0.01, because a glyph's
        // quad may reach past its advance.
        ASSERT_LE(v.x, c.widestLine + 3.0f);
    }
}

// Three newlines give four lines, the blank one included. Trailing spaces may hang over the limit
// without opening a second line. A word wider than the limit is cut between glyphs, and each line
// takes at least one glyph even at width 5; otherwise the WWW case could never finish. That is why
// its widest line may be 32.
INSTANTIATE_TEST_SUITE_P(
    Widths, Wrapping,
    ::testing::Values(WrapCase{"FitsOnOneLine", "Sink them all", 1000.0f, 1, 1000.0f},
                      WrapCase{"BreaksAtSpaces", "Heavier shot sinks enemy frigates faster", 260.0f, 3, 260.0f},
                      WrapCase{"TrailingSpacesDoNotWrap", "Fire   ", 62.0f, 1, 62.0f},
                      WrapCase{"ExplicitNewlines", "Wave 1\nWave 2\n\nEnd", 1000.0f, 4, 1000.0f},
                      WrapCase{"LongWordIsCut", "Supercalifragilistic", 100.0f, 3, 100.0f},
                      WrapCase{"NarrowerThanOneGlyphStillMovesOn", "WWW", 5.0f, 3, 32.0f}),
    [](const ::testing::TestParamInfo<WrapCase>& p) { return std::string(p.param.name); });

TEST_F(TextLayoutTest, UnwrappedTextKeepsOneLinePerBreak) {
    EXPECT_EQ(layout_.Measure("A long line that never wraps at all", Style(FontFace::Regular, 30.0f)).height,
              drawtest::SharedAtlas().Metrics(FontFace::Regular).LineHeight() * 30.0f);
    // A carriage return followed by a newline is a single break, so this is two lines and not
    // three.
    layout_.Measure("a\r\nb", Style(FontFace::Regular, 30.0f));
    EXPECT_EQ(layout_.LineCount(), 2);
}

TEST_F(TextLayoutTest, BestFitShrinksUntilTheTextFits) {
    TextStyle style = Style(FontFace::Bold, 60.0f, TextAlign::Centre, TextVerticalAlign::Middle);
    style.bestFit = true;
    style.minSize = 12.0f;
    const UiRect button{0, 0, 200, 70};
    const float fitted = layout_.FitSize("Man-o'-war", style, button);
    EXPECT_LT(fitted, 60.0f);
    EXPECT_GE(fitted, 12.0f);
    // The copy gets the trial sizes, so style keeps 60 as the upper limit for the later FitSize
    // calls.
    TextStyle atFit = style;
    atFit.size = fitted;
    EXPECT_LE(layout_.Measure("Man-o'-war", atFit).width, button.width + 0.01f);
    // The two measurements bracket the result: at the fitted size the text is no wider than 200,
    // and 5 percent larger it is too wide. A search that stopped well short of the largest fitting
    // size would fail here.
    atFit.size = fitted * 1.05f;
    EXPECT_GT(layout_.Measure("Man-o'-war", atFit).width, button.width);
    // Text that fits keeps its size; text that cannot fit stops at the floor.
    EXPECT_EQ(layout_.FitSize("OK", style, button), 60.0f);
    EXPECT_EQ(layout_.FitSize("An impossible amount of text for a button", style, {0, 0, 40, 10}), 12.0f);
    // Wrapped text shrinks until its lines fit the height.
    style.wrap = true;
    const UiRect panel{0, 0, 300, 100};
    const float wrapped = layout_.FitSize("Heavier shot sinks enemy frigates faster every level", style, panel);
    atFit.size = wrapped;
    atFit.wrap = true;
    // The panel's width has to be passed again so that Measure breaks the lines as the fit did.
    // The line count below refers to this call and shows that the text really wrapped instead of
    // shrinking onto one line.
    EXPECT_LE(layout_.Measure("Heavier shot sinks enemy frigates faster every level", atFit, 300.0f).height, 100.01f);
    EXPECT_GT(layout_.LineCount(), 1);
}

TEST_F(TextLayoutTest, OutlineAndShadowAddPassesUnderTheFill) {
    const UiRect box{0, 0, 400, 100};
    TextStyle plain = Style(FontFace::Bold, 40.0f);
    const std::vector<UiVertex> fill = Draw("+25", plain, box);
    TextStyle decorated = plain;
    decorated.outlineWidth = 2.0f;
    decorated.outlineColour = engine::RgbHex(0x102030);
    decorated.shadowY = 3.0f;
    decorated.shadowColour = engine::RgbHex(0x000000, 100);
    const std::vector<UiVertex> all = Draw("+25", decorated, box);
    // Every pass repeats the fill's vertices in the same order, so pass n starts at n *
    // fill.size(): the shadow at 0, the first outline copy at 1 * fill.size(), the fill at 9 *
    // fill.size().
    ASSERT_EQ(all.size(), fill.size() * 10);  // shadow, eight outline copies, fill
    EXPECT_EQ(all.front().rgba, decorated.shadowColour);
    EXPECT_FLOAT_EQ(all.front().y, fill.front().y + 3.0f);
    EXPECT_EQ(all[fill.size()].rgba, decorated.outlineColour);
    // The fill comes last, exactly where the plain label is.
    for (std::size_t i = 0; i < fill.size(); ++i) {
        ASSERT_FLOAT_EQ(all[all.size() - fill.size() + i].x, fill[i].x);
    }
    decorated.outlineWidth = 4.0f;
    // The wider outline takes sixteen copies instead of eight, so with shadow and fill there are
    // 18 passes.
    EXPECT_EQ(Draw("+25", decorated, box).size(), fill.size() * 18);
    // A fading label fades every pass, and a faded-out one draws nothing.
    decorated.opacity = 0.5f;
    const std::vector<UiVertex> half = Draw("+25", decorated, box);
    // The shadow colour's own alpha of 100 is multiplied by the opacity of 0.5.
    EXPECT_EQ(engine::AlphaOf(half.front().rgba), 50);
    // The outline's sixteen overlapping stamps stack up to the label's half.
    const float stamp = static_cast<float>(engine::AlphaOf(half[fill.size()].rgba)) / 255.0f;
    // Sixteen layers of alpha a cover 1 - (1 - a)^16. For a total of one half, a is about 0.042,
    // or 11 of 255. Halving each stamp to 128 instead would leave the outline practically opaque.
    EXPECT_NEAR(1.0f - std::pow(1.0f - stamp, 16.0f), 0.5f, 0.03f);
    EXPECT_EQ(engine::AlphaOf(half.back().rgba), 128);
    decorated.opacity = 0.0f;
    EXPECT_TRUE(Draw("+25", decorated, box).empty());
}

TEST_F(TextLayoutTest, BrokenBytesDrawAsReplacementGlyphs) {
    const UiRect box{0, 0, 400, 100};
    // EF BF BD is the valid UTF-8 form of U+FFFD, the replacement character. The lone FF below
    // must give the same glyph, seen by its u, in the same place, seen by its x.
    const std::vector<UiVertex> clean = Draw("ab\xEF\xBF\xBD", Style(FontFace::Regular, 30.0f), box);
    const std::vector<UiVertex> broken = Draw("ab\xFF", Style(FontFace::Regular, 30.0f), box);
    ASSERT_EQ(broken.size(), clean.size());
    for (std::size_t i = 0; i < clean.size(); ++i) {
        ASSERT_FLOAT_EQ(broken[i].x, clean[i].x);
        ASSERT_FLOAT_EQ(broken[i].u, clean[i].u);
    }
    EXPECT_TRUE(Draw("", Style(FontFace::Regular, 30.0f), box).empty());
}

TEST_F(TextLayoutTest, OddSizesAndRectanglesHaveDefinedOutcomes) {
    const float nan = std::nanf("");
    TextStyle style = Style(FontFace::Regular, nan);
    EXPECT_TRUE(Draw("Gold", style, {0, 0, 100, 40}).empty());
    EXPECT_EQ(layout_.Measure("Gold", style).width, 0.0f);
    style.size = -12.0f;
    EXPECT_TRUE(Draw("Gold", style, {0, 0, 100, 40}).empty());
    // A NaN wrap width keeps the line whole; a NaN best-fit floor still fits.
    style.size = 30.0f;
    // Equal heights mean an equal number of lines, so the NaN width must not have caused a break.
    EXPECT_EQ(layout_.Measure("one two three", style, nan).height,
              layout_.Measure("one two three", style).height);
    style.bestFit = true;
    style.minSize = nan;
    const float fitted = layout_.FitSize("one two three", style, {0, 0, 60, 40});
    // Both comparisons are false for NaN, so a NaN leaking out of the fit fails here as well. The
    // upper bound shows that the text was still shrunk from 30.
    EXPECT_TRUE(fitted > 0.0f && fitted < 30.0f) << fitted;
    // Enormous labels are drawn, only off screen.
    style = Style(FontFace::Bold, 5000.0f);
    EXPECT_FALSE(Draw("W", style, {0, 0, 10, 10}).empty());
}

TEST(TextLayoutWithoutFonts, LogsAndDrawsNothing) {
    // The capture has to exist before the layout is used, or the message checked at the end would
    // be missed.
    engine::LogCapture log;
    engine::FontAtlas empty;
    engine::TextLayout layout(empty);
    std::vector<UiVertex> vertices;
    engine::UiPainter painter(vertices, empty);
    TextStyle style;
    layout.Draw("Gold", style, {0, 0, 100, 40}, painter);
    EXPECT_TRUE(vertices.empty());
    EXPECT_EQ(layout.Measure("Gold", style).width, 0.0f);
    EXPECT_TRUE(log.Contains("not baked"));
}

}  // namespace
