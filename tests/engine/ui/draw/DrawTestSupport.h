// Shared pieces of the UI geometry tests: one baked atlas for the whole run
// (baking is the slow part) and rasterising a vertex array to read pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/UiVertex.h"
#include "engine/ui/draw/FontAtlas.h"
#include "engine/ui/draw/UiRasterizer.h"

namespace drawtest {

inline constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

inline const engine::FontAtlas& SharedAtlas() {
    static const engine::FontAtlas atlas = [] {
        engine::FontAtlas a;
        a.AddFaceFromFile(engine::FontFace::Regular, kRegularFont,
                          engine::FontAtlas::DefaultSizes(engine::FontFace::Regular));
        a.AddFaceFromFile(engine::FontFace::Bold, kBoldFont, engine::FontAtlas::DefaultSizes(engine::FontFace::Bold));
        a.Bake();
        return a;
    }();
    return atlas;
}

inline const std::vector<std::uint8_t>& SharedAtlasPixels() {
    static const std::vector<std::uint8_t> pixels = SharedAtlas().RgbaPixels();
    return pixels;
}

// Draws `vertices` in opaque white over transparent black and returns the
// resulting alpha of every pixel, 0..1, rows top to bottom.
inline std::vector<float> AlphaImage(const std::vector<engine::UiVertex>& vertices, int width, int height,
                                     bool withAtlas) {
    engine::UiRasterizer raster(width, height);
    raster.Clear(0);
    engine::UiTextureView texture;
    if (withAtlas) {
        texture = {SharedAtlas().Width(), SharedAtlas().Height(), SharedAtlasPixels().data()};
    }
    raster.Draw(vertices, texture);
    std::vector<float> alpha(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                static_cast<float>(raster.PixelAt(x, y) >> 24) / 255.0f;
        }
    }
    return alpha;
}

// The horizontal and vertical extent of pixels at least half covered.
struct Ink {
    int left = 1 << 30;
    int right = -1;
    int top = 1 << 30;
    int bottom = -1;
    bool Any() const { return right >= left; }
    float CentreX() const { return (static_cast<float>(left) + static_cast<float>(right) + 1.0f) * 0.5f; }
    float CentreY() const { return (static_cast<float>(top) + static_cast<float>(bottom) + 1.0f) * 0.5f; }
};

inline Ink InkOf(const std::vector<float>& alpha, int width) {
    Ink ink;
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        if (alpha[i] >= 0.5f) {
            const int x = static_cast<int>(i % static_cast<std::size_t>(width));
            const int y = static_cast<int>(i / static_cast<std::size_t>(width));
            ink.left = ink.left < x ? ink.left : x;
            ink.right = ink.right > x ? ink.right : x;
            ink.top = ink.top < y ? ink.top : y;
            ink.bottom = ink.bottom > y ? ink.bottom : y;
        }
    }
    return ink;
}

}  // namespace drawtest
