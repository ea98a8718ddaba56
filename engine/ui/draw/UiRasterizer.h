// A small CPU rasteriser for UI vertex arrays, for previews and tests: it
// fills triangles by pixel centres with the top-left rule, samples the
// texture bilinearly with clamped edges and blends with straight alpha, as
// the GPU's UI pass does, so where pixels land here is where they land there.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/UiVertex.h"

namespace engine {

// RGBA8 texels, rows top to bottom.
struct UiTextureView {
    int width = 0;
    int height = 0;
    const std::uint8_t* rgba = nullptr;
};

class UiRasterizer {
public:
    UiRasterizer(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Clear(std::uint32_t rgba);
    // Draws the triangles with `texture`; an empty view samples white.
    void Draw(std::span<const UiVertex> vertices, const UiTextureView& texture);

    // RGBA8, rows top to bottom.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::uint32_t PixelAt(int x, int y) const;

private:
    void Blend(int x, int y, float r, float g, float b, float a);

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
