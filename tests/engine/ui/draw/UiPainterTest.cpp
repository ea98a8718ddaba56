// Painter shapes as pixels: coverage of rounded rectangles and borders
// against their exact area, seams, clipping and its UVs, nine-slices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DrawTestSupport.h"
#include "engine/ui/draw/UiColour.h"
#include "engine/ui/draw/UiPainter.h"
#include "engine/ui/draw/UiRasterizer.h"

namespace {

using engine::UiRect;
using engine::UiVertex;

// The shape tests rasterize into square images this many pixels a side, then check single pixels
// by their alpha. It is also the row stride in At and in the y * kSize + x lookups, so an image of
// another width cannot be read through them.
constexpr int kSize = 96;
constexpr std::uint32_t kWhite = engine::RgbHex(0xFFFFFF);

// Signed distance from a point to a rounded rectangle (negative inside).
float RoundedDistance(float px, float py, const UiRect& rect, float radius) {
    // A radius beyond half the shorter side is cut down to it: 400 on a 50 by 50 rectangle becomes
    // 25, a disc.
    const float r = std::min(radius, std::min(rect.width, rect.height) * 0.5f);
    // The point is folded into one quadrant and measured from the centre of that corner's arc.
    // Both values are positive only in the corner region, where the distance is radial; elsewhere
    // the nearest straight edge decides.
    const float qx = std::fabs(px - rect.CentreX()) - (rect.width * 0.5f - r);
    const float qy = std::fabs(py - rect.CentreY()) - (rect.height * 0.5f - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // For the panel {10, 12, 60, 40} with radius 10, the point (70.5, 32.5) gives qx = 30.5 - 20 =
    // 10.5 and qy = 0.5 - 10 = -9.5, so the result is 10.5 + 0 - 10 = 0.5, half a pixel outside
    // the right edge at 70.
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float At(const std::vector<float>& alpha, int x, int y) {
    return alpha[static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)];
}

struct ShapeCase {
    const char* name;
    UiRect rect;
    float radius;
};

const ShapeCase kShapes[] = {
    {"PixelAlignedPanel", {10, 12, 60, 40}, 10.0f},
    {"FractionalPosition", {10.3f, 12.6f, 55.5f, 33.2f}, 7.5f},
    {"SharpCorners", {20, 20, 40, 30}, 0.0f},
    {"Pill", {8, 30, 80, 24}, 12.0f},
    {"DiscRadiusClamped", {20, 20, 50, 50}, 400.0f},
    {"SmallRadius", {15, 15, 30, 20}, 1.5f},
};

class RoundedShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RoundedShapes, FillCoversItsAreaWithAOnePixelRim) {
    const ShapeCase& c = GetParam();
    std::vector<UiVertex> vertices;
    engine::UiPainter painter(vertices, 0.5f, 0.5f);
    painter.RoundedRect(c.rect, c.radius, kWhite);
    const std::vector<float> alpha = drawtest::AlphaImage(vertices, kSize, kSize, false);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float d = RoundedDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, c.rect,
                                            c.radius);
            // Coverage falls in a line from 1 at half a pixel inside the edge to 0 at half a pixel
            // outside. Next to an edge at x = 70, the pixel centre 69.5 expects 1 and 70.5 expects
            // 0.
            const float expected = std::clamp(0.5f - d, 0.0f, 1.0f);
            // The ramp is exact only for straight, axis-aligned edges; on arcs the covered area
            // differs a little from it, so 0.2 is allowed.
            ASSERT_NEAR(At(alpha, x, y), expected, 0.2f) << "pixel " << x << "," << y << " distance " << d;
        }
    }
}

TEST_P(RoundedShapes, BorderCoversOnlyItsBand) {
    const ShapeCase& c = GetParam();
    constexpr float kWidth = 4.0f;
    std::vector<UiVertex> vertices;
    engine::UiPainter painter(vertices, 0.5f, 0.5f);
    painter.RoundedBorder(c.rect, c.radius, kWidth, kWhite);
    const std::vector<float> alpha = drawtest::AlphaImage(vertices, kSize, kSize, false);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float d = RoundedDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, c.rect,
                                            c.radius);
            // The band runs from distance 0 to -4. Beyond 0.5 or below -4.5 a pixel must be almost
            // empty, and between -0.5 and -3.5 almost full. The strips around the two rims are
            // left unchecked because their pixels are partly covered. The disc, with radius 400,
            // gets only the emptiness check.
            if (d > 0.5f || d < -kWidth - 0.5f) {
                ASSERT_LT(At(alpha, x, y), 0.2f) << "outside the band at " << x << "," << y;
            } else if (d < -0.5f && d > -kWidth + 0.5f && c.radius < 100.0f) {
                ASSERT_GT(At(alpha, x, y), 0.8f) << "inside the band at " << x << "," << y;
            }
        }
    }
}

TEST_P(RoundedShapes, ClippingMatchesTheUnclippedPixelsInsideTheClip) {
    const ShapeCase& c = GetParam();
    // The clip cuts through the shape instead of just framing it. For the first panel it spans x
    // 35 to 75 and y 9 to 32, so it removes the left part and the lower half but reaches past the
    // top and right edges.
    const UiRect clip{c.rect.CentreX() - 5.0f, c.rect.y - 3.0f, 40.0f, c.rect.height * 0.5f + 3.0f};
    std::vector<UiVertex> whole;
    std::vector<UiVertex> cut;
    engine::UiPainter wholePainter(whole, 0.5f, 0.5f);
    engine::UiPainter cutPainter(cut, 0.5f, 0.5f);
    cutPainter.SetClip(clip);
    for (engine::UiPainter* p : {&wholePainter, &cutPainter}) {
        // The gradient also fades alpha from 255 to 60, so vertices made by the clip need
        // interpolated colours; copying a corner's colour would show up in the pixel comparison.
        p->VerticalGradient(c.rect, c.radius, kWhite, engine::RgbHex(0xFFFFFF, 60));
    }
    for (const UiVertex& v : cut) {
        ASSERT_GE(v.x, clip.x - 1e-3f);
        ASSERT_LE(v.x, clip.Right() + 1e-3f);
        ASSERT_GE(v.y, clip.y - 1e-3f);
        ASSERT_LE(v.y, clip.Bottom() + 1e-3f);
    }
    const std::vector<float> a = drawtest::AlphaImage(whole, kSize, kSize, false);
    const std::vector<float> b = drawtest::AlphaImage(cut, kSize, kSize, false);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Only pixels wholly inside or wholly outside the clip are judged. One that straddles
            // the clip edge is neither, since its coverage depends on the cut.
            const bool inside = x >= clip.x && x + 1 <= clip.Right() && y >= clip.y && y + 1 <= clip.Bottom();
            const bool outside = x + 1 <= clip.x || x >= clip.Right() || y + 1 <= clip.y || y >= clip.Bottom();
            if (inside) {
                ASSERT_NEAR(b[y * kSize + x], a[y * kSize + x], 2.0f / 255.0f) << x << "," << y;
            } else if (outside) {
                ASSERT_EQ(b[y * kSize + x], 0.0f) << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RoundedShapes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ShapeCase>& p) { return std::string(p.param.name); });

TEST(UiPainter, TranslucentShapesHaveNoSeamsBetweenTriangles) {
    // A pixel filled twice by neighbouring triangles would come out darker.
    std::vector<UiVertex> vertices;
    engine::UiPainter painter(vertices, 0.5f, 0.5f);
    // The half alpha makes double filling visible: two layers of 128 give about 0.75 coverage
    // instead of 0.50, far beyond the tolerance of 1.5 / 255.
    painter.Disc(48.0f, 48.0f, 40.0f, engine::RgbHex(0xFFFFFF, 128));
    painter.Rect({0.25f, 0.5f, 20.5f, 10.25f}, engine::RgbHex(0xFFFFFF, 128));
    const std::vector<float> alpha = drawtest::AlphaImage(vertices, kSize, kSize, false);
    for (int y = 20; y < 76; ++y) {
        for (int x = 20; x < 76; ++x) {
            // The disc's radius is 40; stopping at 38 keeps its soft rim out of the check.
            if (std::hypot(x + 0.5f - 48.0f, y + 0.5f - 48.0f) < 38.0f) {
                ASSERT_NEAR(At(alpha, x, y), 128.0f / 255.0f, 1.5f / 255.0f) << x << "," << y;
            }
        }
    }
    // The rectangle spans 0.25 to 20.75 across and 0.5 to 10.75 down, so these loops visit only
    // pixels it covers completely. The disc does not reach them.
    for (int y = 1; y < 10; ++y) {
        for (int x = 1; x < 20; ++x) {
            ASSERT_NEAR(At(alpha, x, y), 128.0f / 255.0f, 1.5f / 255.0f) << x << "," << y;
        }
    }
}

TEST(UiPainter, ShadowFadesOutwardFromAFullCentre) {
    std::vector<UiVertex> vertices;
    engine::UiPainter painter(vertices, 0.5f, 0.5f);
    painter.Shadow({28, 28, 40, 40}, 8.0f, 16.0f, kWhite);
    const std::vector<float> alpha = drawtest::AlphaImage(vertices, kSize, kSize, false);
    EXPECT_NEAR(At(alpha, 48, 48), 1.0f, 0.01f);
    EXPECT_NEAR(At(alpha, 27, 48), 0.5f, 0.15f);  // the rectangle's edge is half way
    // With the left edge at x 28, the checks fit a ramp of 16 centred on the edge, from 20 to 36:
    // pixel 18 lies before it, 27 near its middle and 48 past its end.
    EXPECT_EQ(At(alpha, 18, 48), 0.0f);
    for (int x = 19; x < 48; ++x) {
        ASSERT_LE(At(alpha, x - 1, 48), At(alpha, x, 48) + 1e-6f) << "not fading outward at " << x;
    }
}

TEST(UiPainter, InnerGlowIsFullAtTheEdgeAndClearInTheMiddle) {
    std::vector<UiVertex> vertices;
    engine::UiPainter painter(vertices, 0.5f, 0.5f);
    painter.InnerGlow({8, 8, 80, 80}, 0.0f, 20.0f, kWhite);
    const std::vector<float> alpha = drawtest::AlphaImage(vertices, kSize, kSize, false);
    // The glow starts at x 8 and is 20 wide, so it ends at 28. The first pixel's centre is only
    // half a unit in and must be nearly full, while pixel 30 below is already past the end.
    EXPECT_GT(At(alpha, 8, 48), 0.85f);
    EXPECT_EQ(At(alpha, 48, 48), 0.0f);  // the middle is left as it is
    EXPECT_EQ(At(alpha, 4, 48), 0.0f);   // nothing outside the edge
    EXPECT_EQ(At(alpha, 30, 48), 0.0f);  // nothing past its width
    for (int x = 9; x < 30; ++x) {
        ASSERT_GE(At(alpha, x - 1, 48) + 1e-6f, At(alpha, x, 48)) << "not fading inward at " << x;
    }
    // The same on every side.
    EXPECT_NEAR(At(alpha, 12, 48), At(alpha, 83, 48), 0.05f);
    // Pixels 12 and 83 mirror each other: their centres, 12.5 and 83.5, both lie 4.5 inside the
    // edges at 8 and 88.
    EXPECT_NEAR(At(alpha, 48, 12), At(alpha, 48, 83), 0.05f);
}

TEST(UiPainter, GradientRunsFromTopToBottomColour) {
    std::vector<UiVertex> vertices;
    engine::UiPainter painter(vertices, 0.5f, 0.5f);
    painter.VerticalGradient({0, 0, 96, 96}, 0.0f, engine::RgbHex(0xFF0000), engine::RgbHex(0x0000FF));
    engine::UiRasterizer raster(kSize, kSize);
    raster.Draw(vertices, {});
    const std::uint32_t top = raster.PixelAt(48, 0);
    const std::uint32_t bottom = raster.PixelAt(48, 95);
    const std::uint32_t middle = raster.PixelAt(48, 48);
    // Pixels carry red in the lowest byte and blue in the third, the reverse of the order in the
    // RgbHex literals.
    EXPECT_GT(top & 0xFFu, 250u);
    EXPECT_LT((top >> 16) & 0xFFu, 5u);
    EXPECT_GT((bottom >> 16) & 0xFFu, 250u);
    // Row 48 has its centre at 48.5 of 96, so red has dropped to about 255 * 0.495 = 126.
    EXPECT_NEAR(static_cast<int>(middle & 0xFFu), 126, 4);
}

struct QuadClipCase {
    const char* name;
    UiRect quad;
    UiRect clip;
    std::size_t vertices;
};

class QuadClipping : public ::testing::TestWithParam<QuadClipCase> {};

TEST_P(QuadClipping, KeepsUvsOnTheSameMapping) {
    const QuadClipCase& c = GetParam();
    const float u0 = 0.25f, v0 = 0.5f, u1 = 0.75f, v1 = 0.625f;
    std::vector<UiVertex> vertices;
    engine::UiPainter painter(vertices, 0.0f, 0.0f);
    painter.SetClip(c.clip);
    painter.Quad(c.quad.x, c.quad.y, c.quad.Right(), c.quad.Bottom(), u0, v0, u1, v1, kWhite);
    // Clipping a quad leaves a smaller quad of two triangles, so the count is six, or zero when
    // nothing of it remains.
    ASSERT_EQ(vertices.size(), c.vertices);
    for (const UiVertex& v : vertices) {
        EXPECT_GE(v.x, std::max(c.clip.x, c.quad.x) - 1e-4f);
        EXPECT_LE(v.x, std::min(c.clip.Right(), c.quad.Right()) + 1e-4f);
        // Moving an edge must move its UV by the same share. With the quad from x 10 to 30 and the
        // clip starting at 15, the new left edge has u = 0.25 + 5 / 20 * 0.5 = 0.375.
        EXPECT_NEAR(v.u, u0 + (v.x - c.quad.x) / c.quad.width * (u1 - u0), 1e-5f);
        EXPECT_NEAR(v.v, v0 + (v.y - c.quad.y) / c.quad.height * (v1 - v0), 1e-5f);
    }
}

// In the last case the clip begins at x 30, exactly where the quad ends. The overlap has no area,
// so no degenerate triangles may come out.
INSTANTIATE_TEST_SUITE_P(
    Cuts, QuadClipping,
    ::testing::Values(QuadClipCase{"Inside", {10, 10, 20, 20}, {0, 0, 100, 100}, 6},
                      QuadClipCase{"CutLeftAndTop", {10, 10, 20, 20}, {15, 18, 100, 100}, 6},
                      QuadClipCase{"CutAllSides", {10, 10, 20, 20}, {12, 13, 5, 4}, 6},
                      QuadClipCase{"Outside", {10, 10, 20, 20}, {40, 0, 10, 10}, 0},
                      QuadClipCase{"TouchingEdge", {10, 10, 20, 20}, {30, 10, 10, 10}, 0}),
    [](const ::testing::TestParamInfo<QuadClipCase>& p) { return std::string(p.param.name); });

TEST(UiPainter, ClippedTrianglesInterpolateUvs) {
    // A triangle with u = x / 100 everywhere must keep that after cutting.
    std::vector<UiVertex> vertices;
    engine::UiPainter painter(vertices, 0.0f, 0.0f);
    painter.SetClip({20, 10, 30, 25});
    painter.Triangle({0, 0, 0.0f, 0.0f, kWhite}, {80, 10, 0.8f, 0.1f, kWhite}, {10, 60, 0.1f, 0.6f, kWhite});
    ASSERT_FALSE(vertices.empty());
    // The cut polygon can have more than three corners, but it must still arrive as whole
    // triangles.
    ASSERT_EQ(vertices.size() % 3, 0u);
    for (const UiVertex& v : vertices) {
        EXPECT_NEAR(v.u, v.x / 100.0f, 1e-5f);
        EXPECT_NEAR(v.v, v.y / 100.0f, 1e-5f);
    }
}

TEST(UiPainter, NineSliceKeepsCornersAtTheirPixelSize) {
    std::vector<UiVertex> vertices;
    engine::UiPainter painter(vertices, 0.0f, 0.0f);
    painter.NineSlice({0, 0, 200, 100}, {0.0f, 0.0f, 1.0f, 1.0f}, 16.0f, 64, 64, kWhite);
    // All nine cells are emitted, six vertices each; cell 0 is the top-left corner and cell 8 the
    // bottom-right one.
    ASSERT_EQ(vertices.size(), 9u * 6u);
    // The top-left quad: 16 pixels showing 16 texels.
    EXPECT_FLOAT_EQ(vertices[2].x, 16.0f);
    // The 16-pixel border on a 64-texel sprite gives 16 / 64 = 0.25. Index 2 within a quad is a
    // vertex on its right edge, index 0 one on its left.
    EXPECT_FLOAT_EQ(vertices[2].u, 0.25f);
    // The bottom-right quad ends at the rectangle's corner and the sprite's.
    const UiVertex& last = vertices[8 * 6 + 2];
    EXPECT_FLOAT_EQ(last.x, 200.0f);
    EXPECT_FLOAT_EQ(last.u, 1.0f);
    // The last cell starts one border before the end: 200 - 16 = 184 on screen and 1 - 0.25 = 0.75
    // in the sprite.
    EXPECT_FLOAT_EQ(vertices[8 * 6].x, 184.0f);
    EXPECT_FLOAT_EQ(vertices[8 * 6].u, 0.75f);
}

TEST(UiPainter, EmptyOrInvalidShapesAddNothing) {
    std::vector<UiVertex> vertices;
    engine::UiPainter painter(vertices, 0.0f, 0.0f);
    // Each call breaks one thing: zero width, zero border, negative width, zero glow, NaN width,
    // zero texture width. All share one vector, so the single check at the end covers them
    // together.
    painter.RoundedRect({10, 10, 0, 20}, 4.0f, kWhite);
    painter.RoundedBorder({10, 10, 20, 20}, 4.0f, 0.0f, kWhite);
    painter.Shadow({10, 10, -5, 20}, 4.0f, 8.0f, kWhite);
    painter.InnerGlow({10, 10, 20, 20}, 0.0f, 0.0f, kWhite);
    painter.RoundedRect({10, 10, std::nanf(""), 20}, 4.0f, kWhite);
    painter.NineSlice({0, 0, 10, 10}, {0, 0, 1, 1}, 4.0f, 0, 64, kWhite);
    EXPECT_TRUE(vertices.empty());
}

}  // namespace
