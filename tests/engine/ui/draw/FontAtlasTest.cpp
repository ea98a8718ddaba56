// The glyph atlas: baking the game's fonts, bad font input, glyph fallback,
// size choice and kerning.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "DrawTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/draw/FontAtlas.h"

namespace {

using engine::FontAtlas;
using engine::FontFace;

// Checks how fonts are added, baked into one texture and looked up by face, size index and code
// point. Tests that only read share one atlas, baked on first use and const from then on. Those
// about bad input, odd sizes or loading from a folder build their own. The order is the same
// throughout: faces are added first, Bake runs once, and only then do lookups find glyphs.
TEST(FontAtlas, BakesBothFacesWithASolidWhitePatch) {
    const FontAtlas& atlas = drawtest::SharedAtlas();
    ASSERT_TRUE(atlas.Ready());
    EXPECT_TRUE(atlas.HasFace(FontFace::Regular));
    EXPECT_TRUE(atlas.HasFace(FontFace::Bold));
    EXPECT_LE(atlas.Width() * atlas.Height(), 1024 * 2048);
    // The UV is a fraction of the atlas, so scaling by its size gives a texel position. A bilinear
    // sample on the corner at wx, wy blends columns wx-1 and wx with rows wy-1 and wy, hence the
    // offsets -1 and 0 below.
    const int wx = static_cast<int>(atlas.WhiteU() * static_cast<float>(atlas.Width()));
    const int wy = static_cast<int>(atlas.WhiteV() * static_cast<float>(atlas.Height()));
    // Bilinear sampling at the white UV must see only white texels.
    for (int dy = -1; dy <= 0; ++dy) {
        for (int dx = -1; dx <= 0; ++dx) {
            EXPECT_EQ(atlas.Coverage()[static_cast<std::size_t>(wy + dy) * atlas.Width() + (wx + dx)], 255);
        }
    }
    const std::vector<std::uint8_t> rgba = atlas.RgbaPixels();
    ASSERT_EQ(rgba.size(), atlas.Coverage().size() * 4);
    // Colour is white even where coverage is low; the coverage goes into the fourth byte, alpha.
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[3], atlas.Coverage()[0]);
}

TEST(FontAtlas, GlyphsHaveInkAndLabelSymbols) {
    const FontAtlas& atlas = drawtest::SharedAtlas();
    for (char32_t c : {U'A', U'g', U'%', U'+', char32_t{0xD7}, char32_t{0xE9}, char32_t{0x2022}, char32_t{0x2713}}) {
        EXPECT_TRUE(atlas.HasGlyph(FontFace::Regular, c)) << static_cast<std::uint32_t>(c);
    }
    const engine::BakedGlyph* g = atlas.Glyph(FontFace::Bold, 0, U'W');
    ASSERT_NE(g, nullptr);
    EXPECT_GT(g->x1, g->x0);
    // Glyph y grows downwards from a baseline at 0, so a top edge above it is negative.
    EXPECT_LT(g->y0, 0.0f);  // above the baseline
    EXPECT_GT(g->advance, 0.0f);
    EXPECT_LT(g->u0, g->u1);
}

TEST(FontAtlas, MissingCodePointsFallBackToTheReplacementGlyph) {
    const FontAtlas& atlas = drawtest::SharedAtlas();
    const engine::BakedGlyph* replacement = atlas.Glyph(FontFace::Regular, 1, 0xFFFD);
    ASSERT_NE(replacement, nullptr);
    // Pointers are compared, so a missing code point must yield the very same record as 0xFFFD.
    EXPECT_EQ(atlas.Glyph(FontFace::Regular, 1, 0x91D1), replacement);
    EXPECT_EQ(atlas.Glyph(FontFace::Regular, 1, 0x1F600), replacement);
    // An unknown size index gives null and not the replacement glyph, so callers have to check for
    // it.
    EXPECT_EQ(atlas.Glyph(FontFace::Regular, 99, U'A'), nullptr);
}

TEST(FontAtlas, PicksTheSmallestSizeAtOrAboveTheLabel) {
    const FontAtlas& atlas = drawtest::SharedAtlas();
    const auto sizes = FontAtlas::DefaultSizes(FontFace::Bold);
    EXPECT_EQ(atlas.PickSize(FontFace::Bold, 1.0f), 0);
    EXPECT_EQ(atlas.PickSize(FontFace::Bold, sizes[1]), 1);
    // Half a unit above sizes[1] already moves on to index 2, so a label is scaled down rather
    // than up. Only past the largest size does the last index serve, as in the next check.
    EXPECT_EQ(atlas.PickSize(FontFace::Bold, sizes[1] + 0.5f), 2);
    EXPECT_EQ(atlas.PickSize(FontFace::Bold, 10000.0f), static_cast<int>(sizes.size()) - 1);
    // Accented letters live only in the smaller sizes.
    const int full = atlas.PickSize(FontFace::Bold, 10000.0f, true);
    EXPECT_LT(atlas.BakedSize(FontFace::Bold, full), FontAtlas::kFullSetBelow);
    // A different record from the replacement shows that the accented letter itself was baked at
    // this size.
    EXPECT_NE(atlas.Glyph(FontFace::Bold, full, 0xE9), atlas.Glyph(FontFace::Bold, full, 0xFFFD));
}

TEST(FontAtlas, KernsTheClassicPairs) {
    const FontAtlas& atlas = drawtest::SharedAtlas();
    const int a = atlas.Glyph(FontFace::Regular, 0, U'A')->glyphIndex;
    const int v = atlas.Glyph(FontFace::Regular, 0, U'V')->glyphIndex;
    const int o = atlas.Glyph(FontFace::Regular, 0, U'o')->glyphIndex;
    // Kerning is looked up by glyph index, not code point, which is why the glyphs are fetched
    // first. A negative value pulls the pair together.
    EXPECT_LT(atlas.Kerning(FontFace::Regular, a, v), -0.01f);
    EXPECT_EQ(atlas.Kerning(FontFace::Regular, o, o), 0.0f);
}

TEST(FontAtlas, BadFontInputIsLoggedAndLeavesNoFace) {
    engine::LogCapture log;
    FontAtlas atlas;
    // Three kinds of failure follow: bytes that aren't a font, no bytes at all, and a path that
    // doesn't exist.
    EXPECT_FALSE(atlas.AddFace(FontFace::Regular, std::vector<std::uint8_t>(64, 0x41),
                               FontAtlas::DefaultSizes(FontFace::Regular)));
    EXPECT_FALSE(atlas.AddFace(FontFace::Bold, {}, FontAtlas::DefaultSizes(FontFace::Bold)));
    EXPECT_FALSE(atlas.AddFaceFromFile(FontFace::Bold, "/nonexistent/Font.ttf", FontAtlas::DefaultSizes(FontFace::Bold)));
    EXPECT_FALSE(atlas.Bake());
    EXPECT_FALSE(atlas.Ready());
    // With no face baked there is no size to choose; -1 must not be used as an index.
    EXPECT_EQ(atlas.PickSize(FontFace::Regular, 20.0f), -1);
    EXPECT_EQ(atlas.Glyph(FontFace::Regular, 0, U'A'), nullptr);
    EXPECT_TRUE(log.Contains("not a TrueType font"));
    EXPECT_TRUE(log.Contains("/nonexistent/Font.ttf"));
    EXPECT_TRUE(log.Contains("no font face to bake"));
}

TEST(FontAtlas, OddSizesAreDroppedAndOneGoodFaceStillBakes) {
    engine::LogCapture log;
    FontAtlas atlas;
    // The negative, zero and huge sizes are dropped and the repeated 24 is merged, so index 0
    // holds 24 and index 1 reports 0.
    const float sizes[] = {-3.0f, 0.0f, 24.0f, 24.0f, 100000.0f};
    EXPECT_TRUE(atlas.AddFaceFromFile(FontFace::Regular, drawtest::kRegularFont, sizes));
    const float none[] = {0.0f};
    // A face left with no usable size is refused, though its font file is good.
    EXPECT_FALSE(atlas.AddFaceFromFile(FontFace::Bold, drawtest::kBoldFont, none));
    ASSERT_TRUE(atlas.Bake());
    EXPECT_TRUE(atlas.HasFace(FontFace::Regular));
    EXPECT_FALSE(atlas.HasFace(FontFace::Bold));
    EXPECT_EQ(atlas.BakedSize(FontFace::Regular, 0), 24.0f);
    EXPECT_EQ(atlas.BakedSize(FontFace::Regular, 1), 0.0f);
    EXPECT_TRUE(log.Contains("ignoring a font size"));
}

TEST(FontAtlas, LoadsTheGameFontsFromAContentFolderAtTheCanvasScale) {
    const std::filesystem::path content = std::filesystem::temp_directory_path() / "uidraw_content";
    std::filesystem::create_directories(content / "Fonts");
    // The folder name is fixed and a failed ASSERT returns before the cleanup, so a copy may
    // remain from an earlier run; without overwrite_existing, copy_file would throw on it.
    std::filesystem::copy_file(drawtest::kRegularFont, content / FontAtlas::kRegularFontPath,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(drawtest::kBoldFont, content / FontAtlas::kBoldFontPath,
                               std::filesystem::copy_options::overwrite_existing);
    FontAtlas atlas;
    ASSERT_TRUE(atlas.LoadGameFonts(content.string(), 0.5f));
    EXPECT_TRUE(atlas.HasFace(FontFace::Regular));
    EXPECT_TRUE(atlas.HasFace(FontFace::Bold));
    // Scaled sizes are rounded to whole numbers: 25 at scale 0.5 would be 12.5 and bake as 13.
    EXPECT_EQ(atlas.BakedSize(FontFace::Bold, 0), std::round(FontAtlas::DefaultSizes(FontFace::Bold)[0] * 0.5f));
    // A smaller screen needs a smaller atlas than the shared one baked at scale 1.
    EXPECT_LT(atlas.Height(), drawtest::SharedAtlas().Height());
    std::filesystem::remove_all(content);

    engine::LogCapture log;
    FontAtlas missing;
    EXPECT_FALSE(missing.LoadGameFonts("/nonexistent", 1.0f));
    EXPECT_TRUE(log.Contains("/nonexistent/Fonts/DejaVuSans.ttf"));
}

}  // namespace
