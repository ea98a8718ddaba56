// Bakes TrueType faces into the shared glyph atlas with stb_truetype.
#include "engine/ui/draw/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace engine {

namespace {

// Packs the glyphs of up to two faces at several pixel sizes into one coverage texture and answers
// glyph, size and kerning lookups from it. AddFace checks a font and chooses its code points, then
// Bake packs all the loaded faces, growing the texture until they fit. Adding a face clears
// ready_, so Bake must run again before HasFace, PickSize or Glyph find anything. Lookups rely on
// sizes, code points and kerning pairs being sorted, and on a glyph keeping the same slot at every
// size of its face.
constexpr float kRegularSizes[] = {18.0f, 27.0f, 40.0f, 60.0f};
constexpr float kBoldSizes[] = {24.0f, 36.0f, 54.0f, 80.0f};
constexpr int kAtlasWidth = 1024;
constexpr int kMaxAtlasHeight = 4096;
// Heights grow in steps rather than doubling: GLES 3 takes any size, and
// doubling would waste up to half the texture.
constexpr int kAtlasHeightStep = 256;
// Rows kept at the top of the atlas for the solid patch.
constexpr int kWhiteRows = 4;
// Small sizes get horizontal oversampling: labels land on fractional pen
// positions and the extra resolution keeps their stems even.
constexpr float kOversampleBelow = 40.0f;
// Code points past Latin-1 that labels use.
constexpr char32_t kExtraCodepoints[] = {
    0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191,
    0x2192, 0x2193, 0x2212, 0x221E, 0x2605, 0x2606, 0x2665, 0x2713, 0x2714, 0x2715, 0xFFFD,
};

const char* FaceName(FontFace face) { return face == FontFace::Bold ? "bold" : "regular"; }

// Packs two glyph indexes into one sortable number, left in the high 16 bits: 3 and 5 give 3 *
// 65536 + 5 = 196613. TrueType glyph indexes fit in 16 bits, so pairs don't collide.
std::uint32_t KernKey(int left, int right) {
    return (static_cast<std::uint32_t>(left) << 16) | (static_cast<std::uint32_t>(right) & 0xFFFFu);
}

}  // namespace

// The characters baked at every size: ASCII, the multiplication sign and the extra symbols above
// Latin-1. The rest of Latin-1 is left out of the larger sizes to save atlas space.
bool FontAtlas::InCoreSet(char32_t codepoint) { return codepoint < 0x80 || codepoint == 0xD7 || codepoint > 0xFF; }

std::span<const float> FontAtlas::DefaultSizes(FontFace face) {
    if (face == FontFace::Bold) {
        return kBoldSizes;
    }
    return kRegularSizes;
}

bool FontAtlas::LoadGameFonts(const std::string& contentDir, float scale) {
    // A scale that is not finite becomes 1. At the lower bound of 0.25 the smallest default, 18,
    // rounds from 4.5 to 5, still above AddFace's minimum of 4.
    const float s = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.5f) : 1.0f;
    if (s != scale) {
        Debug::Log("FontAtlas: canvas scale " + std::to_string(scale) + " baked as " + std::to_string(s));
    }
    const std::string folder = contentDir.empty() || contentDir.back() == '/' ? contentDir : contentDir + "/";
    for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
        std::vector<float> sizes;
        for (float size : DefaultSizes(face)) {
            // Whole pixel sizes: at scale 0.5 the regular 27 becomes 14, not 13.5.
            sizes.push_back(std::round(size * s));
        }
        // The result is ignored on purpose of the flow: Bake succeeds with whichever face did load
        // and fails just when neither did.
        AddFaceFromFile(face, folder + (face == FontFace::Bold ? kBoldFontPath : kRegularFontPath), sizes);
    }
    return Bake();
}

bool FontAtlas::AddFace(FontFace face, std::vector<std::uint8_t> ttf, std::span<const float> pixelSizes) {
    Face& slot = faces_[static_cast<int>(face)];
    // The old face is dropped before the new data is checked, so a failed call leaves this face
    // unloaded rather than unchanged.
    slot = Face{};
    ready_ = false;
    stbtt_fontinfo info;
    if (ttf.empty() || stbtt_GetNumberOfFonts(ttf.data()) < 1 ||
        stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)) == 0) {
        Debug::Log(std::string("FontAtlas: the ") + FaceName(face) + " face is not a TrueType font; labels in it fall back");
        return false;
    }
    for (float size : pixelSizes) {
        if (size >= 4.0f && size <= 512.0f) {
            slot.sizes.push_back(size);
        } else {
            Debug::Log("FontAtlas: ignoring a font size of " + std::to_string(size) + " px");
        }
    }
    if (slot.sizes.empty()) {
        Debug::Log(std::string("FontAtlas: no usable size for the ") + FaceName(face) + " face");
        return false;
    }
    // Ascending order is needed by PickSize's binary search and by the fullSizes prefix in
    // PackAll. Different sizes can round to the same number, and baking one twice would waste
    // space.
    std::sort(slot.sizes.begin(), slot.sizes.end());
    slot.sizes.erase(std::unique(slot.sizes.begin(), slot.sizes.end()), slot.sizes.end());

    // Built in ascending order, kExtraCodepoints included, because Slot searches the result by
    // bisection. A new extra must be inserted at its sorted place, and U+FFFD must stay last for
    // Bake.
    std::vector<char32_t> wanted;
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        wanted.push_back(c);
    }
    for (char32_t c = 0xA0; c < 0x100; ++c) {
        wanted.push_back(c);
    }
    wanted.insert(wanted.end(), std::begin(kExtraCodepoints), std::end(kExtraCodepoints));
    for (char32_t c : wanted) {
        // Glyph index 0 means the font lacks the character. Space is kept regardless, since labels
        // need its advance.
        if (c == U' ' || stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0) {
            slot.codepoints.push_back(c);
        }
    }
    slot.latinSlot.fill(-1);
    for (std::size_t i = 0; i < slot.codepoints.size(); ++i) {
        if (slot.codepoints[i] < 256) {
            slot.latinSlot[slot.codepoints[i]] = static_cast<int>(i);
        }
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // Metrics are stored per em, so one set serves all sizes: an ascent of 0.9 is 36 pixels at
    // size 40. The descent is negated because fonts normally give it as a negative number.
    const float em = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    slot.metrics = {static_cast<float>(ascent) * em, static_cast<float>(-descent) * em,
                    static_cast<float>(lineGap) * em};
    // The bytes stay with the face because Bake and PackAll read the font again, and
    // stbtt_fontinfo points into them without owning them.
    slot.ttf = std::move(ttf);
    slot.loaded = true;
    return true;
}

bool FontAtlas::AddFaceFromFile(FontFace face, const std::string& path, std::span<const float> pixelSizes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        faces_[static_cast<int>(face)] = Face{};
        Debug::Log("FontAtlas: cannot open the font file " + path);
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return AddFace(face, std::move(bytes), pixelSizes);
}

bool FontAtlas::Bake() {
    ready_ = false;
    bool any = false;
    for (const Face& face : faces_) {
        any = any || face.loaded;
    }
    if (!any) {
        Debug::Log("FontAtlas: no font face to bake; labels will not draw");
        return false;
    }
    // Each attempt repacks everything from scratch, from 256 rows up to 4096 in steps of 256, so
    // the first height that fits is the smallest on offer.
    for (int height = kAtlasHeightStep; height <= kMaxAtlasHeight; height += kAtlasHeightStep) {
        if (PackAll(kAtlasWidth, height)) {
            ready_ = true;
            for (Face& face : faces_) {
                if (face.loaded) {
                    stbtt_fontinfo info;
                    stbtt_InitFont(&info, face.ttf.data(), stbtt_GetFontOffsetForIndex(face.ttf.data(), 0));
                    BuildKerning(face, &info);
                    // U+FFFD stands in for missing characters, then the question mark; with
                    // neither, the slot stays -1 and Glyph returns null.
                    face.fallbackSlot = Slot(face, kExtraCodepoints[std::size(kExtraCodepoints) - 1]);
                    if (face.fallbackSlot < 0) {
                        face.fallbackSlot = Slot(face, U'?');
                    }
                }
            }
            return true;
        }
    }
    Debug::Log("FontAtlas: the glyphs do not fit a " + std::to_string(kAtlasWidth) + "x" +
               std::to_string(kMaxAtlasHeight) + " atlas; use fewer or smaller sizes");
    // A failed attempt leaves partial pixels behind, so they are dropped along with the size.
    coverage_.clear();
    width_ = height_ = 0;
    return false;
}

bool FontAtlas::PackAll(int width, int height) {
    coverage_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    stbtt_pack_context context;
    // The packer sees a texture that starts below the solid patch's rows, which is why kWhiteRows
    // is added back to the v coordinates further down.
    std::uint8_t* packArea = coverage_.data() + static_cast<std::size_t>(kWhiteRows) * static_cast<std::size_t>(width);
    if (stbtt_PackBegin(&context, packArea, width, height - kWhiteRows, width, 1, nullptr) == 0) {
        return false;
    }
    bool fitted = true;
    std::vector<stbtt_packedchar> packed;
    for (Face& face : faces_) {
        if (!face.loaded || !fitted) {
            continue;
        }
        const std::size_t count = face.codepoints.size();
        std::vector<int> all(face.codepoints.begin(), face.codepoints.end());
        std::vector<int> core;
        std::vector<std::size_t> coreSlots;
        for (std::size_t i = 0; i < count; ++i) {
            if (InCoreSet(face.codepoints[i])) {
                core.push_back(all[i]);
                coreSlots.push_back(i);
            }
        }
        face.glyphs.assign(face.sizes.size(), std::vector<BakedGlyph>(count));
        face.fullSizes = 0;
        stbtt_fontinfo info;
        stbtt_InitFont(&info, face.ttf.data(), stbtt_GetFontOffsetForIndex(face.ttf.data(), 0));
        for (std::size_t s = 0; s < face.sizes.size() && fitted; ++s) {
            const unsigned oversample = face.sizes[s] < kOversampleBelow ? 2u : 1u;
            stbtt_PackSetOversampling(&context, oversample, 1);
            // The smallest size always gets the full set, so each character of the face exists at
            // least once and BuildKerning can read all the glyph indexes from it. As sizes ascend,
            // the full ones form a prefix that fullSizes counts.
            const bool full = face.sizes[s] < kFullSetBelow || s == 0;
            std::vector<int>& codepoints = full ? all : core;
            packed.assign(codepoints.size(), stbtt_packedchar{});
            stbtt_pack_range range{};
            // STBTT_POINT_SIZE makes stb_truetype scale by the em square instead of by ascent
            // minus descent, matching the per-em metrics and kerning.
            range.font_size = STBTT_POINT_SIZE(face.sizes[s]);
            range.array_of_unicode_codepoints = codepoints.data();
            range.num_chars = static_cast<int>(codepoints.size());
            range.chardata_for_range = packed.data();
            if (stbtt_PackFontRanges(&context, face.ttf.data(), 0, &range, 1) == 0) {
                fitted = false;
                break;
            }
            if (full) {
                face.fullSizes = static_cast<int>(s) + 1;
            }
            for (std::size_t k = 0; k < codepoints.size(); ++k) {
                // Packed results follow the order of the list given to the packer; core glyphs are
                // mapped back to their slot in the full list. Slots not baked at this size keep
                // their default BakedGlyph.
                const std::size_t i = full ? k : coreSlots[k];
                const stbtt_packedchar& p = packed[k];
                BakedGlyph& g = face.glyphs[s][i];
                g.x0 = p.xoff;
                g.y0 = p.yoff;
                g.x1 = p.xoff2;
                g.y1 = p.yoff2;
                g.u0 = static_cast<float>(p.x0) / static_cast<float>(width);
                g.u1 = static_cast<float>(p.x1) / static_cast<float>(width);
                // With p.y0 at 10 in a 512 row atlas, v0 is (10 + 4) / 512, about 0.027.
                g.v0 = static_cast<float>(p.y0 + kWhiteRows) / static_cast<float>(height);
                g.v1 = static_cast<float>(p.y1 + kWhiteRows) / static_cast<float>(height);
                g.advance = p.xadvance;
                g.glyphIndex = stbtt_FindGlyphIndex(&info, static_cast<int>(face.codepoints[i]));
            }
        }
    }
    // Reached after a failed range too, so the packer's memory is released before the next height
    // is tried.
    stbtt_PackEnd(&context);
    if (!fitted) {
        return false;
    }
    for (int y = 0; y < kWhiteRows; ++y) {
        // Fills a 4 by 4 texel square in the top-left corner.
        std::fill_n(coverage_.begin() + static_cast<std::ptrdiff_t>(y) * width, kWhiteRows, std::uint8_t{255});
    }
    // The point is the middle of the square, 2 texels in, so bilinear filtering there touches
    // solid texels alone.
    whiteU_ = static_cast<float>(kWhiteRows) * 0.5f / static_cast<float>(width);
    whiteV_ = static_cast<float>(kWhiteRows) * 0.5f / static_cast<float>(height);
    width_ = width;
    height_ = height;
    return true;
}

// Tries every ordered pair, so the cost grows with the square of the glyph count; just the
// non-zero pairs are stored. Code points that share a glyph add repeated keys with equal amounts,
// which doesn't affect the search in Kerning.
void FontAtlas::BuildKerning(Face& face, const void* fontInfo) const {
    const auto* info = static_cast<const stbtt_fontinfo*>(fontInfo);
    const float em = stbtt_ScaleForMappingEmToPixels(info, 1.0f);
    face.kerning.clear();
    const std::vector<BakedGlyph>& glyphs = face.glyphs.front();
    for (const BakedGlyph& left : glyphs) {
        for (const BakedGlyph& right : glyphs) {
            const int amount = stbtt_GetGlyphKernAdvance(info, left.glyphIndex, right.glyphIndex);
            if (amount != 0) {
                face.kerning.push_back({KernKey(left.glyphIndex, right.glyphIndex), static_cast<float>(amount) * em});
            }
        }
    }
    std::sort(face.kerning.begin(), face.kerning.end(),
              [](const KernPair& a, const KernPair& b) { return a.key < b.key; });
}

// White in the colour channels with coverage in alpha, so tinting gives the label's colour without
// dark fringes. Empty if the last Bake failed.
std::vector<std::uint8_t> FontAtlas::RgbaPixels() const {
    std::vector<std::uint8_t> rgba(coverage_.size() * 4);
    for (std::size_t i = 0; i < coverage_.size(); ++i) {
        rgba[i * 4 + 0] = 255;
        rgba[i * 4 + 1] = 255;
        rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = coverage_[i];
    }
    return rgba;
}

bool FontAtlas::HasFace(FontFace face) const { return ready_ && faces_[static_cast<int>(face)].loaded; }

// Picks the smallest baked size that is not below the request, so glyphs are shrunk rather than
// enlarged, or the largest when none is big enough. With 18, 27, 40 and 60, a request for 30 gives
// index 2 and 70 gives index 3. `fullSet` limits the choice to sizes that hold all of the face's
// characters. Returns -1 without a baked face, which BakedSize and Glyph accept.
int FontAtlas::PickSize(FontFace face, float pixelSize, bool fullSet) const {
    if (!HasFace(face)) {
        return -1;
    }
    const Face& f = faces_[static_cast<int>(face)];
    const auto end = fullSet && f.fullSizes > 0 ? f.sizes.begin() + f.fullSizes : f.sizes.end();
    // A hair of tolerance so a label at a baked size is not drawn from the next one up.
    const auto found = std::lower_bound(f.sizes.begin(), end, pixelSize - 0.01f);
    return found == end ? static_cast<int>(end - f.sizes.begin()) - 1 : static_cast<int>(found - f.sizes.begin());
}

float FontAtlas::BakedSize(FontFace face, int sizeIndex) const {
    const Face& f = faces_[static_cast<int>(face)];
    return sizeIndex >= 0 && static_cast<std::size_t>(sizeIndex) < f.sizes.size() ? f.sizes[sizeIndex] : 0.0f;
}

int FontAtlas::Slot(const Face& face, char32_t codepoint) const {
    if (codepoint < 256) {
        // Latin-1 is looked up directly, as it makes up most text; a missing character is -1 here
        // as well.
        return face.latinSlot[codepoint];
    }
    const auto found = std::lower_bound(face.codepoints.begin(), face.codepoints.end(), codepoint);
    return found != face.codepoints.end() && *found == codepoint ? static_cast<int>(found - face.codepoints.begin())
                                                                 : -1;
}

const BakedGlyph* FontAtlas::Glyph(FontFace face, int sizeIndex, char32_t codepoint) const {
    if (!HasFace(face)) {
        return nullptr;
    }
    const Face& f = faces_[static_cast<int>(face)];
    if (sizeIndex < 0 || static_cast<std::size_t>(sizeIndex) >= f.glyphs.size()) {
        return nullptr;
    }
    int slot = Slot(f, codepoint);
    // A size beyond fullSizes has a slot for accented letters but no pixels, so they get the
    // fallback too. Both fallback characters are in the core set and so are baked at every size.
    // The returned pointer lasts until the face is replaced or baked again.
    if (slot < 0 || (sizeIndex >= f.fullSizes && !InCoreSet(codepoint))) {
        slot = f.fallbackSlot;
    }
    return slot < 0 ? nullptr : &f.glyphs[sizeIndex][slot];
}

// Tells whether the face has the character at some size; Glyph may still return the fallback for
// it at a large one.
bool FontAtlas::HasGlyph(FontFace face, char32_t codepoint) const {
    return HasFace(face) && Slot(faces_[static_cast<int>(face)], codepoint) >= 0;
}

// Takes glyph indexes, not code points, and returns ems: multiply by the pixel size. A pair that
// isn't stored gives 0.
float FontAtlas::Kerning(FontFace face, int leftGlyph, int rightGlyph) const {
    const std::vector<KernPair>& pairs = faces_[static_cast<int>(face)].kerning;
    const std::uint32_t key = KernKey(leftGlyph, rightGlyph);
    const auto found = std::lower_bound(pairs.begin(), pairs.end(), key,
                                        [](const KernPair& p, std::uint32_t k) { return p.key < k; });
    return found != pairs.end() && found->key == key ? found->amount : 0.0f;
}

FontMetrics FontAtlas::Metrics(FontFace face) const { return faces_[static_cast<int>(face)].metrics; }

}  // namespace engine
