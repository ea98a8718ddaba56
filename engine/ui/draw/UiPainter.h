// Appends UI shapes as triangles to a vertex array: rectangles, rounded
// panels with a one-pixel anti-aliased rim, borders, soft shadows,
// gradients, discs and textured quads, optionally clipped to a rectangle
// (scroll views). Untextured shapes sample the atlas's solid white patch, so
// they batch with text on the atlas texture; images go to the array of their
// own texture.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/UiVertex.h"
#include "engine/ui/draw/UiRect.h"

namespace engine {

class FontAtlas;

class UiPainter {
public:
    // `whiteU`, `whiteV`: a texel of solid white in the texture `out` is drawn with.
    UiPainter(std::vector<UiVertex>& out, float whiteU, float whiteV);
    UiPainter(std::vector<UiVertex>& out, const FontAtlas& atlas);

    std::vector<UiVertex>& Out() { return *out_; }

    // Everything appended after SetClip is cut to `clip` (UVs and colours
    // interpolated at the cut), until ClearClip.
    void SetClip(const UiRect& clip);
    void ClearClip();
    bool Clipping() const { return clipping_; }
    const UiRect& Clip() const { return clip_; }

    // A sharp-edged rectangle; crisp when it sits on whole pixels.
    void Rect(const UiRect& rect, std::uint32_t rgba);
    // A rectangle with corners of `radius` and an anti-aliased rim.
    void RoundedRect(const UiRect& rect, float radius, std::uint32_t rgba);
    // A rounded rectangle fading from `top` to `bottom`.
    void VerticalGradient(const UiRect& rect, float radius, std::uint32_t top, std::uint32_t bottom);
    // A border of `width` inside the rounded rectangle's edge.
    void RoundedBorder(const UiRect& rect, float radius, float width, std::uint32_t rgba);
    // A soft shadow: `rect` (offset it to cast) blurred over `blur` pixels
    // centred on its edge.
    void Shadow(const UiRect& rect, float radius, float blur, std::uint32_t rgba);
    // A glow inside the rounded rectangle's edge: `rgba` at the edge, fading
    // smoothly to nothing `width` pixels in; the middle is left clear.
    void InnerGlow(const UiRect& rect, float radius, float width, std::uint32_t rgba);
    void Disc(float centreX, float centreY, float radius, std::uint32_t rgba);
    void DiscGradient(float centreX, float centreY, float radius, std::uint32_t top, std::uint32_t bottom);
    void Ring(float centreX, float centreY, float radius, float width, std::uint32_t rgba);

    // A textured rectangle; `uv` is the sprite's rectangle in texture
    // coordinates (0..1), `tint` multiplies its texels.
    void Image(const UiRect& rect, const UiRect& uv, std::uint32_t tint);
    // A sprite stretched with its corners kept: `border` texels on every
    // side of the sprite (in a texture of `textureWidth` x `textureHeight`)
    // are drawn at `border` pixels and only the middle stretches.
    void NineSlice(const UiRect& rect, const UiRect& uv, float border, int textureWidth, int textureHeight,
                   std::uint32_t tint);

    // An axis-aligned textured quad; what text and images are made of.
    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, std::uint32_t rgba);
    void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);

private:
    static constexpr int kMaxSegments = 32;
    static constexpr int kMaxContour = 4 * (kMaxSegments + 1);
    struct Point {
        float x, y;
    };
    struct Contour {
        std::array<Point, kMaxContour> points;
        int count = 0;
    };
    // Colour as a function of y: a vertical gradient, or one colour.
    struct Paint {
        std::uint32_t top;
        std::uint32_t bottom;
        float y0;
        float height;
        std::uint32_t At(float y, float alpha) const;
    };

    static int SegmentsFor(float radius);
    static void BuildContour(const UiRect& rect, float radius, float inset, int segments, Contour& contour);
    void FillContour(const Contour& contour, const UiRect& rect, const Paint& paint);
    void Band(const Contour& outer, float outerAlpha, const Contour& inner, float innerAlpha, const Paint& paint);
    void Feathered(const UiRect& rect, float radius, const Paint& paint);

    std::vector<UiVertex>* out_;
    float whiteU_;
    float whiteV_;
    UiRect clip_;
    bool clipping_ = false;
};

}  // namespace engine
