// Line breaking, alignment and glyph quads for labels.
#include "engine/ui/draw/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/draw/UiPainter.h"
#include "engine/ui/draw/Utf8.h"

namespace engine {

namespace {

// Eight directions for thin outlines; sixteen once gaps between the copies would show.
constexpr float kOutlineDirections8[8][2] = {{1, 0}, {0.7071f, 0.7071f}, {0, 1}, {-0.7071f, 0.7071f},
                                             {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
// Widths above this use sixteen stamps; a width of exactly 2.5 still uses eight.
constexpr float kThickOutline = 2.5f;
// Each step halves the search interval, so ten divide it by 1024: a range of 10 to 32 pixels
// narrows to about 0.02.
constexpr int kFitIterations = 10;

// Tabs match too, because Decode has already turned them into spaces. A no-break space does not,
// so it holds its neighbours together as one word.
bool IsSpace(char32_t c) { return c == U' '; }

}  // namespace

// Only the pointer is kept, so the atlas must outlive this object.
TextLayout::TextLayout(const FontAtlas& atlas) : atlas_(&atlas) {}

// Fills codepoints_ and needsFullSet_, which the later steps read instead of the text. When the
// face is missing both lists stay empty, which is how Draw knows to stop.
bool TextLayout::Decode(std::string_view text, FontFace face) {
    codepoints_.clear();
    lines_.clear();
    needsFullSet_ = false;
    if (!atlas_->HasFace(face)) {
        if (!text.empty()) {
            Debug::Log("TextLayout: the font face for a label is not baked; the label is not drawn");
        }
        return false;
    }
    std::size_t offset = 0;
    while (offset < text.size()) {
        const char32_t c = DecodeUtf8(text, offset);
        // Dropping carriage returns makes CR LF count as one line break.
        if (c == U'\r') {
            continue;
        }
        codepoints_.push_back(c == U'\t' ? U' ' : c);
        // One code point outside the core set moves the whole label to the full sizes, so its
        // glyphs all come from one baked size.
        needsFullSet_ = needsFullSet_ || !FontAtlas::InCoreSet(c);
    }
    return true;
}

// For example, a 30 pixel label served by a 40 pixel bake gets scale 0.75. A baked size of 0 gives
// scale 0 instead of a division by zero.
TextLayout::Glyphs TextLayout::Pick(FontFace face, float size) const {
    const int index = atlas_->PickSize(face, size, needsFullSet_);
    const float baked = atlas_->BakedSize(face, index);
    return {index, baked > 0.0f ? size / baked : 0.0f};
}

// Advances are in baked pixels and need glyphs.scale, while kerning is a fraction of the em and
// needs the drawn size.
float TextLayout::RunWidth(int begin, int end, FontFace face, float size, const Glyphs& glyphs, int before) const {
    float width = 0.0f;
    int previous = -1;
    // The preceding code point supplies only its kerning partner; its own advance is already in
    // the caller's width.
    if (before >= 0) {
        const BakedGlyph* glyph = atlas_->Glyph(face, glyphs.sizeIndex, codepoints_[before]);
        previous = glyph != nullptr ? glyph->glyphIndex : -1;
    }
    for (int i = begin; i < end; ++i) {
        const BakedGlyph* glyph = atlas_->Glyph(face, glyphs.sizeIndex, codepoints_[i]);
        if (glyph == nullptr) {
            continue;
        }
        if (previous >= 0) {
            width += atlas_->Kerning(face, previous, glyph->glyphIndex) * size;
        }
        width += glyph->advance * glyphs.scale;
        previous = glyph->glyphIndex;
    }
    return width;
}

// Greedy breaking: [lineStart, lineEnd) is the line accepted so far and lineWidth its width. Each
// turn of the loop consumes a line break, a run of trailing spaces, or a word with the spaces
// before it.
void TextLayout::BreakLines(FontFace face, float size, float wrapWidth) {
    lines_.clear();
    const Glyphs glyphs = Pick(face, size);
    const bool wrap = wrapWidth > 0.0f;
    const int count = static_cast<int>(codepoints_.size());
    int lineStart = 0;
    int lineEnd = 0;  // end of the last word on the line: trailing spaces do not count
    float lineWidth = 0.0f;
    int i = 0;
    while (i < count) {
        if (codepoints_[i] == U'\n') {
            lines_.push_back({lineStart, lineEnd > lineStart ? lineEnd : lineStart, lineWidth});
            // The new line starts empty, so a text ending in a line break gets an empty last line:
            // "a\n" makes two.
            lineStart = lineEnd = i + 1;
            lineWidth = 0.0f;
            ++i;
            continue;
        }
        int wordStart = i;
        while (wordStart < count && IsSpace(codepoints_[wordStart])) {
            ++wordStart;
        }
        int wordEnd = wordStart;
        while (wordEnd < count && !IsSpace(codepoints_[wordEnd]) && codepoints_[wordEnd] != U'\n') {
            ++wordEnd;
        }
        if (wordEnd == wordStart) {
            // Spaces before a line break or the end never wrap on their own.
            i = wordEnd;
            continue;
        }
        // The line so far plus the spaces and the word: only the new part is measured.
        float width = lineEnd > lineStart
                          ? lineWidth + RunWidth(lineEnd, wordEnd, face, size, glyphs, lineEnd - 1)
                          : RunWidth(lineStart, wordEnd, face, size, glyphs);
        // Wrapping needs a word already on the line, otherwise an empty line would be pushed. With
        // a width of 100, words of 60 and 50 and a space of 10 reach 120, so the first line closes
        // at 60 and the second starts at 50, without the space.
        if (wrap && width > wrapWidth && lineEnd > lineStart) {
            lines_.push_back({lineStart, lineEnd, lineWidth});
            lineStart = lineEnd = wordStart;
            width = RunWidth(lineStart, wordEnd, face, size, glyphs);
        }
        // A word wider than the line is cut between characters, keeping at
        // least one character a line so that breaking always moves on.
        while (wrap && width > wrapWidth && wordEnd - lineStart > 1) {
            // With characters 30 wide and a limit of 100, four would need 120, so the cut falls
            // after three. The rest of the word goes round again.
            int cut = lineStart + 1;
            while (cut < wordEnd && RunWidth(lineStart, cut + 1, face, size, glyphs) <= wrapWidth) {
                ++cut;
            }
            lines_.push_back({lineStart, cut, RunWidth(lineStart, cut, face, size, glyphs)});
            lineStart = lineEnd = cut;
            width = RunWidth(lineStart, wordEnd, face, size, glyphs);
        }
        // The remainder of a cut word counts as an ordinary line start, so following words can
        // still join it.
        lineEnd = wordEnd;
        lineWidth = width;
        i = wordEnd;
    }
    // Runs even for empty text, which therefore measures as one line high and zero wide.
    lines_.push_back({lineStart, lineEnd > lineStart ? lineEnd : lineStart, lineWidth});
}

// Describes whatever BreakLines left in lines_, so it must be called with the same size.
TextSize TextLayout::BlockSize(FontFace face, float size, float lineSpacing) const {
    float width = 0.0f;
    for (const Line& line : lines_) {
        width = std::max(width, line.width);
    }
    const float lineHeight = atlas_->Metrics(face).LineHeight() * size * lineSpacing;
    return {width, lineHeight * static_cast<float>(lines_.size())};
}

TextSize TextLayout::Measure(std::string_view text, const TextStyle& style, float wrapWidth) {
    // The negated comparison also turns away a NaN size. Decode runs first, so lines_ is already
    // empty on this path.
    if (!Decode(text, style.face) || !(style.size > 0.0f)) {
        return {};
    }
    BreakLines(style.face, style.size, wrapWidth);
    return BlockSize(style.face, style.size, style.lineSpacing);
}

// Leaves lines_ broken for the returned size, which Draw depends on.
float TextLayout::FitSize(std::string_view text, const TextStyle& style, const UiRect& rect) {
    if (!Decode(text, style.face) || !(style.size > 0.0f)) {
        return style.size;
    }
    const float wrapWidth = style.wrap ? rect.width : 0.0f;
    // Each probe overwrites lines_, since a different size can wrap differently.
    const auto fits = [&](float size) {
        BreakLines(style.face, size, wrapWidth);
        const TextSize block = BlockSize(style.face, size, style.lineSpacing);
        return block.width <= rect.width + 0.01f && block.height <= rect.height + 0.01f;
    };
    // With best fit off the probe is skipped, so the lines still have to be broken here.
    if (!style.bestFit || fits(style.size)) {
        BreakLines(style.face, style.size, wrapWidth);
        return style.size;
    }
    // A floor that is not a size falls back to the smallest readable one.
    constexpr float kSmallestFloor = 6.0f;
    // Capping at style.size keeps low from passing high: a minSize of 40 on a 32 pixel label
    // becomes 32.
    float low = std::min(style.minSize > 0.0f ? style.minSize : kSmallestFloor, style.size);
    float high = style.size;
    // Even the floor is too big, so the label is laid out there and overflows.
    if (!fits(low)) {
        BreakLines(style.face, low, wrapWidth);
        return low;
    }
    // Throughout, low is a size that fits and high one that does not. From 10 and 32 the first
    // probe is 21; if it fits, the next is 26.5.
    for (int i = 0; i < kFitIterations; ++i) {
        const float middle = (low + high) * 0.5f;
        (fits(middle) ? low : high) = middle;
    }
    // The last probe may have been a size that failed, so the lines are rebuilt for low.
    BreakLines(style.face, low, wrapWidth);
    return low;
}

float TextLayout::Draw(std::string_view text, const TextStyle& style, const UiRect& rect, UiPainter& painter) {
    const float size = FitSize(text, style, rect);
    if (codepoints_.empty() || !(size > 0.0f)) {
        return size;
    }
    // Tested after FitSize so that a fully faded label still reports its size and line count.
    if (!(style.opacity > 0.0f)) {
        return size;
    }
    if (style.shadowX != 0.0f || style.shadowY != 0.0f) {
        EmitPass(style, size, rect, style.shadowX, style.shadowY, ScaleAlpha(style.shadowColour, style.opacity),
                 painter);
    }
    if (style.outlineWidth > 0.0f) {
        const float w = style.outlineWidth;
        const int steps = w > kThickOutline ? 16 : 8;
        // The stamps overlap: each carries the share of alpha that stacks up
        // to the outline's own, so a fading label's outline fades with it.
        const std::uint32_t outline = ScaleAlpha(style.outlineColour, style.opacity);
        const float alpha = static_cast<float>((outline >> 24) & 0xFFu) / 255.0f;
        // Solves 1 - (1 - each)^steps = alpha. For alpha 0.5 and eight steps each is about 0.083,
        // and eight stacked layers come back to 0.5.
        const float each = alpha >= 1.0f ? 1.0f : 1.0f - std::pow(1.0f - alpha, 1.0f / static_cast<float>(steps));
        // ScaleAlpha multiplies the alpha already present, hence the ratio: an outline alpha of
        // 128 gives stamps of 21.
        const std::uint32_t stamp = alpha > 0.0f ? ScaleAlpha(outline, each / alpha) : outline;
        for (int i = 0; i < steps; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(steps);
            const float dx = steps == 8 ? kOutlineDirections8[i][0] : std::cos(angle);
            const float dy = steps == 8 ? kOutlineDirections8[i][1] : std::sin(angle);
            EmitPass(style, size, rect, dx * w, dy * w, stamp, painter);
        }
    }
    // Drawn last so that the fill covers the shadow and the outline stamps beneath the letters.
    EmitPass(style, size, rect, 0.0f, 0.0f, ScaleAlpha(style.colour, style.opacity), painter);
    return size;
}

// Needs codepoints_ and lines_ as FitSize left them for this same size; dx and dy shift the whole
// label for one shadow or outline copy.
void TextLayout::EmitPass(const TextStyle& style, float size, const UiRect& rect, float dx, float dy,
                          std::uint32_t colour, UiPainter& painter) const {
    const Glyphs glyphs = Pick(style.face, size);
    const FontMetrics metrics = atlas_->Metrics(style.face);
    // Height beyond ascent plus descent is split evenly above and below the text. With ascent 0.9,
    // descent 0.2, no gap, size 20 and spacing 1.5, the line is 33 high, 11 of it spare, and the
    // baseline sits 5.5 + 18 = 23.5 below the top.
    const float lineHeight = metrics.LineHeight() * size * style.lineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(lines_.size());
    float top = rect.y;
    // A block taller than the rectangle spills equally both ways: 60 in 40 starts 10 above it.
    if (style.verticalAlign == TextVerticalAlign::Middle) {
        top = rect.y + (rect.height - blockHeight) * 0.5f;
    } else if (style.verticalAlign == TextVerticalAlign::Bottom) {
        top = rect.Bottom() - blockHeight;
    }
    // Baselines and line starts sit on whole pixels so that glyphs drawn at
    // their baked size map texel to pixel.
    const float firstBaseline = top + (lineHeight - (metrics.ascent + metrics.descent) * size) * 0.5f +
                                metrics.ascent * size;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        float x = rect.x;
        if (style.align == TextAlign::Centre) {
            x = rect.x + (rect.width - line.width) * 0.5f;
        } else if (style.align == TextAlign::Right) {
            x = rect.Right() - line.width;
        }
        // The offset is added after rounding, so a diagonal outline step of 1.06 pixels is not
        // snapped to 1.
        x = std::round(x) + dx;
        const float baseline = std::round(firstBaseline + lineHeight * static_cast<float>(l)) + dy;
        // Kerning starts afresh on each line, as it does when BreakLines measures a line's first
        // word.
        int previous = -1;
        for (int i = line.begin; i < line.end; ++i) {
            const BakedGlyph* glyph = atlas_->Glyph(style.face, glyphs.sizeIndex, codepoints_[i]);
            if (glyph == nullptr) {
                continue;
            }
            if (previous >= 0) {
                x += atlas_->Kerning(style.face, previous, glyph->glyphIndex) * size;
            }
            // Glyphs without a visible box, such as spaces, emit no quad but still advance the
            // pen.
            if (glyph->x1 > glyph->x0) {
                painter.Quad(x + glyph->x0 * glyphs.scale, baseline + glyph->y0 * glyphs.scale,
                             x + glyph->x1 * glyphs.scale, baseline + glyph->y1 * glyphs.scale, glyph->u0, glyph->v0,
                             glyph->u1, glyph->v1, colour);
            }
            // The pen must move exactly as RunWidth adds up, or centred and right-aligned lines
            // would miss their edges.
            x += glyph->advance * glyphs.scale;
            previous = glyph->glyphIndex;
        }
    }
}

}  // namespace engine
