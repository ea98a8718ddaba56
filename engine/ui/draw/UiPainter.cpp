// Triangulation of the UI shapes and their clipping.
#include "engine/ui/draw/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/draw/FontAtlas.h"
#include "engine/ui/draw/UiColour.h"

namespace engine {

namespace {

// Turns UI shapes into triangles appended to one shared vertex array, so shapes painted later lie
// later in the array. A rounded shape clamps its radius, takes one segment count from SegmentsFor,
// has BuildContour make closed outlines at several insets, and passes neighbouring outlines to
// Band, which joins them with strips; solid shapes also close the middle with FillContour. Both
// emit through Triangle, while rectangles, images and nine-slices go through Quad. Those two do
// the appending here, so the clip rectangle is applied in them alone and must be set before the
// shape is painted.
constexpr float kHalfPi = 1.57079632679f;
// The anti-aliased rim: half a pixel inside the edge to half a pixel out.
constexpr float kFeather = 0.5f;
// The largest gap allowed between a corner's chords and its true arc.
constexpr float kArcTolerance = 0.2f;

// A vertex with unpacked colour, so that cuts interpolate it.
struct ClipVertex {
    float x, y, u, v;
    // Channels stay on the 0 to 255 scale, so a byte that is not mixed comes back from Pack
    // unchanged.
    float r, g, b, a;
};

ClipVertex Unpack(const UiVertex& v) {
    return {v.x,
            v.y,
            v.u,
            v.v,
            static_cast<float>(v.rgba & 0xFFu),
            static_cast<float>((v.rgba >> 8) & 0xFFu),
            static_cast<float>((v.rgba >> 16) & 0xFFu),
            static_cast<float>((v.rgba >> 24) & 0xFFu)};
}

UiVertex Pack(const ClipVertex& v) {
    // Adding a half makes the cast round to nearest: 127.6 becomes 128.1 and is stored as 128. The
    // clamp comes first, so 255 becomes 255.5 and still truncates to 255.
    const auto channel = [](float c) { return static_cast<std::uint8_t>(std::clamp(c, 0.0f, 255.0f) + 0.5f); };
    return {v.x, v.y, v.u, v.v, PackRgba(channel(v.r), channel(v.g), channel(v.b), channel(v.a))};
}

// Position, UV and colour move by the same `t`, from `a` at 0 to `b` at 1, so a cut vertex carries
// the values the uncut edge had at that point.
ClipVertex Mix(const ClipVertex& a, const ClipVertex& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t,
            a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Distance inside one side of the clip rectangle (negative outside).
float Inside(const ClipVertex& v, int side, const UiRect& clip) {
    switch (side) {
        case 0: return v.x - clip.x;
        case 1: return clip.Right() - v.x;
        case 2: return v.y - clip.y;
        default: return clip.Bottom() - v.y;
    }
}

}  // namespace

// The mix is the share of `height` that `y` lies below `y0`: with `y0` 100 and `height` 40, a `y`
// of 130 mixes at 0.75. A single colour or a height of zero or less returns `top`, which also
// keeps the division away from zero.
std::uint32_t UiPainter::Paint::At(float y, float alpha) const {
    const std::uint32_t colour = top == bottom || height <= 0.0f ? top : LerpRgba(top, bottom, (y - y0) / height);
    return ScaleAlpha(colour, alpha);
}

// Only a pointer to `out` is kept, so the vector must outlive the painter.
UiPainter::UiPainter(std::vector<UiVertex>& out, float whiteU, float whiteV)
    : out_(&out), whiteU_(whiteU), whiteV_(whiteV) {}

// The atlas is read here and not kept; a white texel that moves later is not picked up.
UiPainter::UiPainter(std::vector<UiVertex>& out, const FontAtlas& atlas)
    : UiPainter(out, atlas.WhiteU(), atlas.WhiteV()) {}

// A new clip replaces the current one and is not intersected with it, so a nested view must pass
// the overlap itself.
void UiPainter::SetClip(const UiRect& clip) {
    clip_ = clip;
    clipping_ = true;
}

// `clip_` keeps its last value, so Clip() means something only while Clipping() is true.
void UiPainter::ClearClip() { clipping_ = false; }

void UiPainter::Rect(const UiRect& rect, std::uint32_t rgba) {
    if (rect.Empty()) {
        return;
    }
    // Both UV corners are the same white texel, so the texture is constant across the quad and
    // `rgba` alone gives the colour.
    Quad(rect.x, rect.y, rect.Right(), rect.Bottom(), whiteU_, whiteV_, whiteU_, whiteV_, rgba);
}

void UiPainter::RoundedRect(const UiRect& rect, float radius, std::uint32_t rgba) {
    Feathered(rect, radius, {rgba, rgba, rect.y, rect.height});
}

void UiPainter::VerticalGradient(const UiRect& rect, float radius, std::uint32_t top, std::uint32_t bottom) {
    Feathered(rect, radius, {top, bottom, rect.y, rect.height});
}

// Two outlines straddle the true edge by half a pixel. The inner one is filled at full alpha and
// the band between them fades to zero at the outer one, so alpha is about one half on the edge
// itself.
void UiPainter::Feathered(const UiRect& rect, float radius, const Paint& paint) {
    if (rect.Empty()) {
        return;
    }
    const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    // Sized for the larger outer arc and used for both outlines, because Band pairs their points
    // by index.
    const int segments = SegmentsFor(r + kFeather);
    Contour outer;
    Contour inner;
    BuildContour(rect, r, -kFeather, segments, outer);
    BuildContour(rect, r, kFeather, segments, inner);
    FillContour(inner, rect, paint);
    Band(outer, 0.0f, inner, 1.0f, paint);
}

// Draws three bands: a fade in, a solid core and a fade out. A width of 3 puts them between insets
// -0.5 and 0.5, 0.5 and 2.5, and 2.5 and 3.5; at a width of 1 the core has no thickness and the
// two fades meet.
void UiPainter::RoundedBorder(const UiRect& rect, float radius, float width, std::uint32_t rgba) {
    if (rect.Empty() || !(width > 0.0f)) {
        return;
    }
    // A hairline is drawn one pixel wide at the alpha its coverage would give.
    const std::uint32_t colour = width < 1.0f ? ScaleAlpha(rgba, width) : rgba;
    const float w = std::min(std::max(width, 1.0f), std::min(rect.width, rect.height) * 0.5f);
    const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    const Paint paint{colour, colour, rect.y, rect.height};
    const int segments = SegmentsFor(r + kFeather);
    Contour a;
    Contour b;
    BuildContour(rect, r, -kFeather, segments, a);
    BuildContour(rect, r, kFeather, segments, b);
    Band(a, 0.0f, b, 1.0f, paint);
    // The two contours take turns: `a` may be rebuilt only now that the first band has used it,
    // while `b` still holds the edge the next band starts from.
    BuildContour(rect, r, w - kFeather, segments, a);
    Band(b, 1.0f, a, 1.0f, paint);
    BuildContour(rect, r, w + kFeather, segments, b);
    Band(a, 1.0f, b, 0.0f, paint);
}

void UiPainter::Shadow(const UiRect& rect, float radius, float blur, std::uint32_t rgba) {
    if (rect.Empty()) {
        return;
    }
    // The blur lies half outside and half inside the edge. With a blur of 8 the contours sit at
    // insets -4, -2, 0, 2 and 4.
    const float half = std::max(blur, 1.0f) * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    const Paint paint{rgba, rgba, rect.y, rect.height};
    const int segments = SegmentsFor(r + half);
    // Smoothstep steps across the blur, so the falloff reads as soft rather
    // than as a linear ramp with a visible start.
    constexpr float kSteps[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    Contour previous;
    Contour next;
    float previousAlpha = 0.0f;
    BuildContour(rect, r, -half, segments, previous);
    for (int i = 1; i < 5; ++i) {
        const float t = kSteps[i];
        // The steps give alphas 0.156, 0.5, 0.844 and 1, so the shadow is at half strength on the
        // edge of `rect`.
        const float alpha = t * t * (3.0f - 2.0f * t);
        BuildContour(rect, r, -half + 2.0f * half * t, segments, next);
        Band(previous, previousAlpha, next, alpha, paint);
        previous = next;
        previousAlpha = alpha;
    }
    // After the loop `previous` is the innermost contour at full alpha, which the fill continues
    // without a seam.
    FillContour(previous, rect, paint);
}

void UiPainter::InnerGlow(const UiRect& rect, float radius, float width, std::uint32_t rgba) {
    if (rect.Empty() || !(width > 0.0f)) {
        return;
    }
    const float w = std::min(width, std::min(rect.width, rect.height) * 0.5f);
    const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    const Paint paint{rgba, rgba, rect.y, rect.height};
    const int segments = SegmentsFor(r);
    // Eased steps inwards, so the glow has no visible inner rim.
    constexpr float kSteps[] = {0.0f, 0.15f, 0.35f, 0.6f, 1.0f};
    Contour previous;
    Contour next;
    float previousAlpha = 1.0f;
    BuildContour(rect, r, 0.0f, segments, previous);
    for (int i = 1; i < 5; ++i) {
        const float t = kSteps[i];
        const float fade = 1.0f - t;
        // Squaring the fade gives alphas 0.7225, 0.4225, 0.16 and 0, so most of the drop falls
        // close to the edge. No FillContour follows, which leaves the middle untouched.
        const float alpha = fade * fade;
        BuildContour(rect, r, w * t, segments, next);
        Band(previous, previousAlpha, next, alpha, paint);
        previous = next;
        previousAlpha = alpha;
    }
}

// A square whose corner radius is half its side has its four corner centres at one point, so the
// arcs join into a circle. A radius of zero or less makes the rectangle empty and draws nothing.
void UiPainter::Disc(float centreX, float centreY, float radius, std::uint32_t rgba) {
    RoundedRect({centreX - radius, centreY - radius, radius * 2.0f, radius * 2.0f}, radius, rgba);
}

void UiPainter::DiscGradient(float centreX, float centreY, float radius, std::uint32_t top, std::uint32_t bottom) {
    VerticalGradient({centreX - radius, centreY - radius, radius * 2.0f, radius * 2.0f}, radius, top, bottom);
}

void UiPainter::Ring(float centreX, float centreY, float radius, float width, std::uint32_t rgba) {
    RoundedBorder({centreX - radius, centreY - radius, radius * 2.0f, radius * 2.0f}, radius, width, rgba);
}

void UiPainter::Image(const UiRect& rect, const UiRect& uv, std::uint32_t tint) {
    if (rect.Empty()) {
        return;
    }
    Quad(rect.x, rect.y, rect.Right(), rect.Bottom(), uv.x, uv.y, uv.Right(), uv.Bottom(), tint);
}

void UiPainter::NineSlice(const UiRect& rect, const UiRect& uv, float border, int textureWidth, int textureHeight,
                          std::uint32_t tint) {
    if (rect.Empty() || textureWidth <= 0 || textureHeight <= 0) {
        return;
    }
    // Corners shrink together when the rectangle is smaller than two borders.
    const float bx = std::min(border, rect.width * 0.5f);
    const float by = std::min(border, rect.height * 0.5f);
    // The UV border follows the shrunken `bx`, so a small rectangle crops its corners instead of
    // squeezing them. With a border of 16, a width of 20 and a 256 texel texture, `bx` is 10 and
    // `bu` is 10/256.
    const float bu = std::min(bx / static_cast<float>(textureWidth), uv.width * 0.5f);
    const float bv = std::min(by / static_cast<float>(textureHeight), uv.height * 0.5f);
    const float xs[4] = {rect.x, rect.x + bx, rect.Right() - bx, rect.Right()};
    const float ys[4] = {rect.y, rect.y + by, rect.Bottom() - by, rect.Bottom()};
    const float us[4] = {uv.x, uv.x + bu, uv.Right() - bu, uv.Right()};
    const float vs[4] = {uv.y, uv.y + bv, uv.Bottom() - bv, uv.Bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // When the borders use up the whole width or height the middle column or row has no
            // size and is skipped.
            if (xs[column + 1] > xs[column] && ys[row + 1] > ys[row]) {
                Quad(xs[column], ys[row], xs[column + 1], ys[row + 1], us[column], vs[row], us[column + 1],
                     vs[row + 1], tint);
            }
        }
    }
}

void UiPainter::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                     std::uint32_t rgba) {
    if (clipping_) {
        // An axis-aligned quad is cut exactly: move its sides and remap the
        // UVs in proportion.
        const float cx0 = std::max(x0, clip_.x);
        const float cy0 = std::max(y0, clip_.y);
        const float cx1 = std::min(x1, clip_.Right());
        const float cy1 = std::min(y1, clip_.Bottom());
        if (!(cx1 > cx0) || !(cy1 > cy0)) {
            return;
        }
        const float du = x1 != x0 ? (u1 - u0) / (x1 - x0) : 0.0f;
        const float dv = y1 != y0 ? (v1 - v0) / (y1 - y0) : 0.0f;
        // The new UVs must be worked out from the uncut corners, before those are overwritten
        // below. For x 0 to 100 and u 0 to 1, a clip starting at 25 gives a `u0` of 0.25.
        const float nu0 = u0 + (cx0 - x0) * du;
        const float nu1 = u0 + (cx1 - x0) * du;
        const float nv0 = v0 + (cy0 - y0) * dv;
        const float nv1 = v0 + (cy1 - y0) * dv;
        x0 = cx0;
        y0 = cy0;
        x1 = cx1;
        y1 = cy1;
        u0 = nu0;
        u1 = nu1;
        v0 = nv0;
        v1 = nv1;
    }
    const UiVertex a{x0, y0, u0, v0, rgba};
    const UiVertex b{x1, y0, u1, v0, rgba};
    const UiVertex c{x1, y1, u1, v1, rgba};
    const UiVertex d{x0, y1, u0, v1, rgba};
    out_->insert(out_->end(), {a, b, c, a, c, d});
}

// Triangles wholly outside one side are dropped and those wholly inside are appended untouched, so
// only triangles that cross the clip edge pay for unpacking and cutting.
void UiPainter::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    if (!clipping_) {
        out_->push_back(a);
        out_->push_back(b);
        out_->push_back(c);
        return;
    }
    const float minX = std::min({a.x, b.x, c.x});
    const float maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y});
    const float maxY = std::max({a.y, b.y, c.y});
    if (maxX <= clip_.x || minX >= clip_.Right() || maxY <= clip_.y || minY >= clip_.Bottom()) {
        return;
    }
    if (minX >= clip_.x && maxX <= clip_.Right() && minY >= clip_.y && maxY <= clip_.Bottom()) {
        out_->push_back(a);
        out_->push_back(b);
        out_->push_back(c);
        return;
    }
    // Cut against each side in turn; every side adds at most one corner.
    std::array<ClipVertex, 8> polygon{Unpack(a), Unpack(b), Unpack(c)};
    // A second buffer is needed because each step still reads the next corner of `polygon` while
    // it writes.
    std::array<ClipVertex, 8> cut;
    int count = 3;
    for (int side = 0; side < 4 && count > 0; ++side) {
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const ClipVertex& from = polygon[i];
            const ClipVertex& to = polygon[(i + 1) % count];
            const float dFrom = Inside(from, side, clip_);
            const float dTo = Inside(to, side, clip_);
            if (dFrom >= 0.0f) {
                cut[kept++] = from;
            }
            if ((dFrom >= 0.0f) != (dTo >= 0.0f)) {
                // The distances have opposite signs here, so the divisor cannot be zero. With 3
                // inside and -1 outside the cut lies at 0.75 of the way.
                cut[kept++] = Mix(from, to, dFrom / (dFrom - dTo));
            }
        }
        polygon = cut;
        count = kept;
    }
    // The cut polygon is convex, so a fan from its first corner covers it: seven corners give five
    // triangles, and fewer than three give none.
    for (int i = 1; i + 1 < count; ++i) {
        out_->push_back(Pack(polygon[0]));
        out_->push_back(Pack(polygon[i]));
        out_->push_back(Pack(polygon[i + 1]));
    }
}

int UiPainter::SegmentsFor(float radius) {
    if (radius <= 1.0f) {
        return 1;
    }
    // A chord spanning angle s strays from its arc by r * (1 - cos(s / 2)); solving that for the
    // tolerance gives the widest step. At radius 10 the step is about 0.40, a quarter turn needs
    // 3.92 of them, and 4 are used. The cap of 32 keeps a contour within its fixed array.
    const float step = 2.0f * std::acos(std::max(1.0f - kArcTolerance / radius, -1.0f));
    return std::clamp(static_cast<int>(std::ceil(kHalfPi / step)), 1, kMaxSegments);
}

void UiPainter::BuildContour(const UiRect& rect, float radius, float inset, int segments, Contour& contour) {
    // The contour `inset` pixels inside the rounded rectangle (outside when
    // negative): same corner centres, radius shrunk by the inset. A contour
    // past the middle collapses to the centre line rather than turning over.
    const float halfW = std::max(rect.width * 0.5f - inset, 0.0f);
    const float halfH = std::max(rect.height * 0.5f - inset, 0.0f);
    // An inset larger than the radius leaves square corners, and a negative one rounds even a
    // corner of radius 0.
    const float r = std::clamp(radius - inset, 0.0f, std::min(halfW, halfH));
    const float cx = rect.CentreX();
    const float cy = rect.CentreY();
    const float left = cx - halfW + r;
    const float right = cx + halfW - r;
    const float top = cy - halfH + r;
    const float bottom = cy + halfH - r;
    const Point centres[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    contour.count = 0;
    for (int corner = 0; corner < 4; ++corner) {
        // With y down, corner 0 sweeps from pointing left to pointing up, and the outline goes on
        // clockwise on screen. Each corner writes `segments` + 1 points even when `r` is 0 and
        // they coincide, so contours with equal `segments` match point for point.
        const float start = kHalfPi * static_cast<float>(corner + 2);
        for (int i = 0; i <= segments; ++i) {
            const float angle = start + kHalfPi * static_cast<float>(i) / static_cast<float>(segments);
            contour.points[contour.count++] = {centres[corner].x + r * std::cos(angle),
                                               centres[corner].y + r * std::sin(angle)};
        }
    }
}

// A fan from the centre works because the contour is convex around it. The paint is linear in y,
// so colours at the corners are enough to reproduce the gradient inside each triangle.
void UiPainter::FillContour(const Contour& contour, const UiRect& rect, const Paint& paint) {
    const float cx = rect.CentreX();
    const float cy = rect.CentreY();
    const UiVertex centre{cx, cy, whiteU_, whiteV_, paint.At(cy, 1.0f)};
    for (int i = 0; i < contour.count; ++i) {
        const Point& p = contour.points[i];
        const Point& q = contour.points[(i + 1) % contour.count];
        Triangle(centre, {p.x, p.y, whiteU_, whiteV_, paint.At(p.y, 1.0f)},
                 {q.x, q.y, whiteU_, whiteV_, paint.At(q.y, 1.0f)});
    }
}

// Both contours must be built with the same segment count, since point i of one is joined to point
// i of the other.
void UiPainter::Band(const Contour& outer, float outerAlpha, const Contour& inner, float innerAlpha,
                     const Paint& paint) {
    if (outer.count == 0) {
        return;
    }
    // Each contour point joins two segments: its vertex is made once.
    const auto outerVertex = [&](int i) {
        const Point& p = outer.points[i];
        return UiVertex{p.x, p.y, whiteU_, whiteV_, paint.At(p.y, outerAlpha)};
    };
    const auto innerVertex = [&](int i) {
        const Point& p = inner.points[i];
        return UiVertex{p.x, p.y, whiteU_, whiteV_, paint.At(p.y, innerAlpha)};
    };
    const UiVertex firstOuter = outerVertex(0);
    const UiVertex firstInner = innerVertex(0);
    UiVertex a = firstOuter;
    UiVertex d = firstInner;
    for (int i = 0; i < outer.count; ++i) {
        const bool last = i + 1 == outer.count;
        // The last segment reuses the very first vertices, which closes the loop exactly.
        const UiVertex b = last ? firstOuter : outerVertex(i + 1);
        const UiVertex c = last ? firstInner : innerVertex(i + 1);
        Triangle(a, b, c);
        Triangle(a, c, d);
        a = b;
        d = c;
    }
}

}  // namespace engine
