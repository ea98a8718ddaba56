// Paints the UI sprite atlas: two glossy button faces side by side, a green
// one on the left (the battle and Buy buttons) and a warm gold one on the
// right, each 256 x 88 texels (the shape of the game's wide buttons) with
// the light rims of the game's panels, written as a PNG.
//   uiatlas OUT.png
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <stb_image_write.h>

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 88;
constexpr int kFace = 256;

struct Rgb {
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Signed distance to a rounded rectangle centred at the origin.
float RoundedBox(float x, float y, float halfW, float halfH, float radius) {
    float qx = std::abs(x) - (halfW - radius);
    float qy = std::abs(y) - (halfH - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

struct Face {
    Rgb top, bottom, rim;
};

// One face in the atlas columns [x0, x0 + kFace): a rounded body with a
// vertical gradient, a dark rim, a soft gloss over the upper half and a
// thin bright lip along the top edge, transparent outside.
void PaintFace(std::vector<std::uint8_t>& px, int x0, const Face& face) {
    const float halfW = kFace * 0.5f - 3, halfH = kHeight * 0.5f - 3, radius = 26;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kFace; ++x) {
            float fx = x + 0.5f - kFace * 0.5f, fy = y + 0.5f - kHeight * 0.5f;
            float d = RoundedBox(fx, fy, halfW, halfH, radius);
            float coverage = 1 - Smooth(-0.75f, 0.75f, d);
            if (coverage <= 0) continue;
            float v = (fy + halfH) / (2 * halfH);  // 0 top, 1 bottom
            Rgb c = Mix(face.top, face.bottom, Smooth(0.0f, 1.0f, v));
            // Gloss: an inner rounded box over the upper half, brighter at its top.
            float gloss = RoundedBox(fx, fy + halfH * 0.42f, halfW - 8, halfH * 0.5f, radius - 8);
            float g = (1 - Smooth(-1.5f, 1.5f, gloss)) * (0.55f - 0.35f * Smooth(0.0f, 0.5f, v));
            c = Mix(c, {1, 1, 1}, g);
            float lip = std::exp(-std::pow((fy + halfH - 5) / 2.2f, 2.0f)) * (1 - Smooth(halfW - 40, halfW - 10, std::abs(fx)));
            c = Mix(c, {1, 1, 1}, 0.45f * lip);
            // Rim: within 4 texels of the edge.
            c = Mix(c, face.rim, Smooth(-5.0f, -3.0f, d));
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x0 + x)) * 4];
            auto byte = [](float f) { return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = byte(coverage);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: uiatlas OUT.png\n");
        return 2;
    }
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
    PaintFace(px, 0, {{0.5f, 0.95f, 0.38f}, {0.12f, 0.6f, 0.18f}, {0.92f, 1.0f, 0.85f}});
    PaintFace(px, kFace, {{1.0f, 0.74f, 0.26f}, {0.9f, 0.44f, 0.08f}, {1.0f, 0.95f, 0.75f}});
    if (stbi_write_png(argv[1], kWidth, kHeight, 4, px.data(), kWidth * 4) == 0) {
        std::fprintf(stderr, "uiatlas: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
