// The glyph atlas every label draws from: TrueType faces baked by
// stb_truetype at a few pixel sizes into one coverage texture, with glyph
// metrics, kerning and a solid white patch for untextured fills.
//
// Texture format: the atlas is single-channel coverage (Coverage(), one byte
// a texel). RgbaPixels() expands it to RGBA8 as white with the coverage in
// alpha, which the UI pass samples as texture * vertex colour with ordinary
// (non-premultiplied) alpha blending, so text, fills and images share one
// shader. Upload with linear filtering: labels between two baked sizes are
// drawn from the next larger one, scaled down by at most the ratio between
// neighbouring sizes. Sizes from kFullSetBelow up hold only the core set
// (printable ASCII and the symbols labels use); a label with other Latin-1
// letters is drawn from the largest size that has them all, which keeps the
// big title sizes from filling the atlas with accented capitals.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class FontFace : int { Regular = 0, Bold = 1 };
inline constexpr int kFontFaceCount = 2;

// One glyph at one baked size. The quad is relative to the pen position on
// the baseline, in pixels at the baked size (y down).
struct BakedGlyph {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    float advance = 0.0f;
    int glyphIndex = 0;
};

// Vertical metrics as fractions of the em (multiply by the pixel size).
struct FontMetrics {
    float ascent = 0.0f;   // above the baseline, positive
    float descent = 0.0f;  // below the baseline, positive
    float lineGap = 0.0f;
    float LineHeight() const { return ascent + descent + lineGap; }
};

class FontAtlas {
public:
    static constexpr float kFullSetBelow = 44.0f;

    // Whether every baked size has the code point (when the font does).
    static bool InCoreSet(char32_t codepoint);

    // The sizes (em, in pixels) the game's labels are baked at by default.
    static std::span<const float> DefaultSizes(FontFace face);

    // Resource paths of the game's faces inside the content folder.
    static constexpr const char* kRegularFontPath = "Fonts/DejaVuSans.ttf";
    static constexpr const char* kBoldFontPath = "Fonts/DejaVuSans-Bold.ttf";

    // Adds both game faces from `contentDir` at the default sizes times
    // `scale` and bakes. Pass the canvas scale (screen pixels per reference
    // pixel) so that labels are drawn near a baked size on this screen; it
    // is clamped to 0.25..1.5 to keep the atlas within 1024x4096. True when
    // at least one face baked.
    bool LoadGameFonts(const std::string& contentDir, float scale = 1.0f);

    // Registers a face from TrueType bytes. False (logged) when the bytes
    // are not a font or no size is given; the atlas then bakes without it.
    bool AddFace(FontFace face, std::vector<std::uint8_t> ttf, std::span<const float> pixelSizes);
    bool AddFaceFromFile(FontFace face, const std::string& path, std::span<const float> pixelSizes);

    // Rasterises every registered face. False (logged) when no face was
    // added or the glyphs do not fit the largest atlas.
    bool Bake();

    bool Ready() const { return ready_; }
    bool HasFace(FontFace face) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Coverage() const { return coverage_; }
    std::vector<std::uint8_t> RgbaPixels() const;

    // A texel in the solid patch: untextured triangles use it as their UV.
    float WhiteU() const { return whiteU_; }
    float WhiteV() const { return whiteV_; }

    // Index of the baked size that serves a label of `pixelSize`: the
    // smallest at or above it, else the largest; with `fullSet`, only among
    // the sizes that hold all of Latin-1. -1 when the face is absent.
    int PickSize(FontFace face, float pixelSize, bool fullSet = false) const;
    float BakedSize(FontFace face, int sizeIndex) const;

    // The glyph for a code point; a code point the font lacks falls back to
    // U+FFFD, then '?'. Null only for an absent face or size.
    const BakedGlyph* Glyph(FontFace face, int sizeIndex, char32_t codepoint) const;
    bool HasGlyph(FontFace face, char32_t codepoint) const;

    // Extra advance between two glyphs, as a fraction of the em.
    float Kerning(FontFace face, int leftGlyph, int rightGlyph) const;
    FontMetrics Metrics(FontFace face) const;

private:
    struct KernPair {
        std::uint32_t key;
        float amount;
    };
    struct Face {
        std::vector<std::uint8_t> ttf;
        std::vector<float> sizes;
        std::vector<char32_t> codepoints;        // sorted; the slots of every size
        std::array<int, 256> latinSlot{};        // slot of code points below 256, or -1
        std::vector<std::vector<BakedGlyph>> glyphs;  // [size][slot]; unbaked ones have no advance
        int fullSizes = 0;                       // sizes [0, fullSizes) hold every slot
        std::vector<KernPair> kerning;           // sorted by key
        FontMetrics metrics;
        int fallbackSlot = -1;
        bool loaded = false;
    };

    int Slot(const Face& face, char32_t codepoint) const;
    bool PackAll(int width, int height);
    void BuildKerning(Face& face, const void* fontInfo) const;

    std::array<Face, kFontFaceCount> faces_;
    std::vector<std::uint8_t> coverage_;
    int width_ = 0;
    int height_ = 0;
    float whiteU_ = 0.0f;
    float whiteV_ = 0.0f;
    bool ready_ = false;
};

}  // namespace engine
