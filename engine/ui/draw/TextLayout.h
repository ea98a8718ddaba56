// Lays out UTF-8 labels with the glyph atlas: one line or wrapped to a
// width, aligned in a rectangle, shrunk to fit when asked, with an optional
// outline and drop shadow for labels over the battle. Measuring and drawing
// share one line-breaking pass, so a measured size is what gets drawn.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/draw/FontAtlas.h"
#include "engine/ui/draw/UiColour.h"
#include "engine/ui/draw/UiRect.h"

namespace engine {

class UiPainter;

enum class TextAlign { Left, Centre, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    FontFace face = FontFace::Regular;
    float size = 32.0f;  // em size in pixels
    std::uint32_t colour = RgbHex(0xFFFFFF);
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = false;         // break lines at the rectangle's width
    float lineSpacing = 1.0f;  // times the font's line height
    bool bestFit = false;      // shrink (down to minSize) until the text fits the rectangle
    float minSize = 10.0f;
    float outlineWidth = 0.0f;  // pixels; 0 for none
    std::uint32_t outlineColour = RgbHex(0x000000);
    float shadowX = 0.0f;  // shadow offset in pixels; both 0 for none
    float shadowY = 0.0f;
    std::uint32_t shadowColour = RgbHex(0x000000, 128);
    float opacity = 1.0f;  // fades fill, outline and shadow together (floating labels)
};

struct TextSize {
    float width = 0.0f;
    float height = 0.0f;
};

class TextLayout {
public:
    explicit TextLayout(const FontAtlas& atlas);

    // The size of the laid-out line boxes: the widest line's advance and
    // the lines' total height, at style.size (best fit is not applied).
    // wrapWidth <= 0 keeps explicit line breaks only.
    TextSize Measure(std::string_view text, const TextStyle& style, float wrapWidth = 0.0f);

    // The font size best fit settles on for `rect` (style.size when the
    // text fits or best fit is off).
    float FitSize(std::string_view text, const TextStyle& style, const UiRect& rect);

    // Appends the label's quads to `painter`, aligned in `rect` (which it
    // may overflow when it does not fit and best fit is off). Returns the
    // font size drawn at.
    float Draw(std::string_view text, const TextStyle& style, const UiRect& rect, UiPainter& painter);

    // Lines of the last Measure, FitSize or Draw.
    int LineCount() const { return static_cast<int>(lines_.size()); }

private:
    struct Line {
        int begin;  // into codepoints_
        int end;
        float width;
    };
    struct Glyphs {
        int sizeIndex;
        float scale;  // drawn size over baked size
    };

    bool Decode(std::string_view text, FontFace face);
    Glyphs Pick(FontFace face, float size) const;
    // Advance width of codepoints_[begin, end); `before` is the index of the
    // code point the run follows on its line (for kerning), or -1.
    float RunWidth(int begin, int end, FontFace face, float size, const Glyphs& glyphs, int before = -1) const;
    void BreakLines(FontFace face, float size, float wrapWidth);
    TextSize BlockSize(FontFace face, float size, float lineSpacing) const;
    void EmitPass(const TextStyle& style, float size, const UiRect& rect, float dx, float dy, std::uint32_t colour,
                  UiPainter& painter) const;

    const FontAtlas* atlas_;
    std::vector<char32_t> codepoints_;
    std::vector<Line> lines_;
    bool needsFullSet_ = false;
};

}  // namespace engine
