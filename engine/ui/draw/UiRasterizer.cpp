// Triangle filling, texture sampling and blending on the CPU.
#include "engine/ui/draw/UiRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Fills triangles into an RGBA8 buffer one pixel at a time. Draw snaps each triangle's corners to
// a fixed grid, turns it to one winding and tests every pixel centre in its bounding box against
// the three edges. The edge values double as weights for the UVs and colours; Sample then reads
// the texture through Fetch, and Blend lays the product over the pixel already there. Triangles
// are blended in array order, so later ones cover earlier ones, and Clear has to run before the
// drawing it is meant to sit under.
struct Texel {
    float r, g, b, a;
};

Texel Fetch(const UiTextureView& texture, int x, int y) {
    // Clamping repeats the border texels outside the texture. It needs a width and height of at
    // least 1, which Sample checks first.
    x = std::clamp(x, 0, texture.width - 1);
    y = std::clamp(y, 0, texture.height - 1);
    const std::uint8_t* p = texture.rgba + (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width) +
                                            static_cast<std::size_t>(x)) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Texel Sample(const UiTextureView& texture, float u, float v) {
    if (texture.rgba == nullptr || texture.width <= 0 || texture.height <= 0) {
        return {1.0f, 1.0f, 1.0f, 1.0f};
    }
    // Texel centres lie at half positions, so half a texel is taken off. In a texture 4 wide, u
    // 0.375 gives x 1 and reads texel 1 alone, while u 0.5 gives 1.5 and mixes texels 1 and 2
    // equally.
    const float x = u * static_cast<float>(texture.width) - 0.5f;
    const float y = v * static_cast<float>(texture.height) - 0.5f;
    // Floor, not a plain cast, keeps the fraction within 0 to 1 left of the first centre: u 0
    // gives x -0.5, cell -1 and fraction 0.5.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const float tx = x - fx;
    const float ty = y - fy;
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const Texel a = Fetch(texture, ix, iy);
    const Texel b = Fetch(texture, ix + 1, iy);
    const Texel c = Fetch(texture, ix, iy + 1);
    const Texel d = Fetch(texture, ix + 1, iy + 1);
    const auto mix = [&](float p, float q, float s, float t) {
        return (p * (1.0f - tx) + q * tx) * (1.0f - ty) + (s * (1.0f - tx) + t * tx) * ty;
    };
    return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
}

float Channel(std::uint32_t rgba, int index) { return static_cast<float>((rgba >> (index * 8)) & 0xFFu) / 255.0f; }

// Pixels exactly on an edge belong to the triangle only for top and left
// edges, so triangles sharing an edge cover each pixel once.
bool TopLeft(float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    // Relies on Draw's positive winding, clockwise on screen with y down, where a top edge runs
    // right and a left edge runs up.
    return (dy == 0.0f && dx > 0.0f) || dy < 0.0f;
}

}  // namespace

// The size is at least 1 by 1, and `pixels_` is sized from the clamped members, which are declared
// before it and so set first. The buffer starts as transparent black.
UiRasterizer::UiRasterizer(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

void UiRasterizer::Clear(std::uint32_t rgba) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i + 0] = static_cast<std::uint8_t>(rgba);
        pixels_[i + 1] = static_cast<std::uint8_t>(rgba >> 8);
        pixels_[i + 2] = static_cast<std::uint8_t>(rgba >> 16);
        pixels_[i + 3] = static_cast<std::uint8_t>(rgba >> 24);
    }
}

// Outside the image the result is 0, the same as a transparent black pixel inside it.
std::uint32_t UiRasterizer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                      static_cast<std::size_t>(x)) * 4];
    return PackRgba(p[0], p[1], p[2], p[3]);
}

// Does no bounds check; Draw limits its pixel loops to the buffer. White at alpha 0.5 over opaque
// black stores 128 in each colour channel and leaves alpha at 255.
void UiRasterizer::Blend(int x, int y, float r, float g, float b, float a) {
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                static_cast<std::size_t>(x)) * 4];
    const auto over = [a](std::uint8_t dst, float src) {
        const float out = src * a + (static_cast<float>(dst) / 255.0f) * (1.0f - a);
        return static_cast<std::uint8_t>(std::clamp(out, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    p[0] = over(p[0], r);
    p[1] = over(p[1], g);
    p[2] = over(p[2], b);
    const float alpha = a + (static_cast<float>(p[3]) / 255.0f) * (1.0f - a);
    p[3] = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void UiRasterizer::Draw(std::span<const UiVertex> vertices, const UiTextureView& texture) {
    // Positions snap to 1/256 pixel and edge functions are exact integers,
    // as on the GPU: a pixel centre on an edge shared by two triangles is
    // then filled exactly once.
    constexpr float kSubpixel = 256.0f;
    constexpr std::int64_t kHalf = 128;
    const auto snap = [](float value) {
        // The clamp bounds coordinates to 256 million units, so the products of differences below
        // fit in 64 bits and the pixel bounds fit in an int.
        return static_cast<std::int64_t>(std::llround(std::clamp(value, -1.0e6f, 1.0e6f) * kSubpixel));
    };
    // One or two vertices left over at the end are ignored.
    for (std::size_t t = 0; t + 2 < vertices.size(); t += 3) {
        const UiVertex* v[3] = {&vertices[t], &vertices[t + 1], &vertices[t + 2]};
        // One infinite or NaN coordinate makes the whole sum non-finite, so a single test covers
        // all six before they reach the integer conversion.
        if (!std::isfinite(v[0]->x + v[0]->y + v[1]->x + v[1]->y + v[2]->x + v[2]->y)) {
            continue;
        }
        std::int64_t x[3];
        std::int64_t y[3];
        for (int i = 0; i < 3; ++i) {
            x[i] = snap(v[i]->x);
            y[i] = snap(v[i]->y);
        }
        // This is twice the signed area in grid units; its sign gives the winding and zero means
        // the corners lie on one line.
        std::int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
        if (area == 0) {
            continue;
        }
        if (area < 0) {
            // Vertices and snapped positions are swapped together so that UVs and colours stay
            // with their corners. Both windings are drawn.
            std::swap(v[1], v[2]);
            std::swap(x[1], x[2]);
            std::swap(y[1], y[2]);
            area = -area;
        }
        // The division truncates towards zero, so the box is widened by a pixel on each side and
        // the edge test decides exactly. A triangle off the buffer leaves an empty range.
        const int minX = std::max(0, static_cast<int>(std::min({x[0], x[1], x[2]}) / 256) - 1);
        const int maxX = std::min(width_ - 1, static_cast<int>(std::max({x[0], x[1], x[2]}) / 256) + 1);
        const int minY = std::max(0, static_cast<int>(std::min({y[0], y[1], y[2]}) / 256) - 1);
        const int maxY = std::min(height_ - 1, static_cast<int>(std::max({y[0], y[1], y[2]}) / 256) + 1);
        // Edge e runs from corner e+1 to corner e+2 and weighs corner e.
        bool topLeft[3];
        for (int e = 0; e < 3; ++e) {
            const int a = (e + 1) % 3;
            const int b = (e + 2) % 3;
            topLeft[e] = TopLeft(static_cast<float>(x[a]), static_cast<float>(y[a]), static_cast<float>(x[b]),
                                 static_cast<float>(y[b]));
        }
        const float inverseArea = 1.0f / static_cast<float>(area);
        for (int py = minY; py <= maxY; ++py) {
            const std::int64_t sy = static_cast<std::int64_t>(py) * 256 + kHalf;
            for (int px = minX; px <= maxX; ++px) {
                const std::int64_t sx = static_cast<std::int64_t>(px) * 256 + kHalf;
                std::int64_t w[3];
                bool inside = true;
                for (int e = 0; e < 3 && inside; ++e) {
                    const int a = (e + 1) % 3;
                    const int b = (e + 2) % 3;
                    // The three values add up to `area`, so scaled by its inverse they are weights
                    // that add up to 1. On an edge shared by two triangles the value is 0 in both,
                    // and `topLeft` holds for just one of them.
                    w[e] = (x[b] - x[a]) * (sy - y[a]) - (y[b] - y[a]) * (sx - x[a]);
                    inside = w[e] > 0 || (w[e] == 0 && topLeft[e]);
                }
                // The edge loop stops at the first failure, leaving later entries of `w` unset, so
                // they may be read only past this point.
                if (!inside) {
                    continue;
                }
                const float b0 = static_cast<float>(w[0]) * inverseArea;
                const float b1 = static_cast<float>(w[1]) * inverseArea;
                const float b2 = static_cast<float>(w[2]) * inverseArea;
                const float u = v[0]->u * b0 + v[1]->u * b1 + v[2]->u * b2;
                const float tv = v[0]->v * b0 + v[1]->v * b1 + v[2]->v * b2;
                const Texel texel = Sample(texture, u, tv);
                float colour[4];
                for (int c = 0; c < 4; ++c) {
                    colour[c] =
                        Channel(v[0]->rgba, c) * b0 + Channel(v[1]->rgba, c) * b1 + Channel(v[2]->rgba, c) * b2;
                }
                Blend(px, py, texel.r * colour[0], texel.g * colour[1], texel.b * colour[2], texel.a * colour[3]);
            }
        }
    }
}

}  // namespace engine
