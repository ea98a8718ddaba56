// Widget looks where the player sees them: slider fill extent, the stick's
// knob kept in its base, the pressed button's sunken face.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DrawTestSupport.h"
#include "engine/ui/draw/UiRasterizer.h"
#include "engine/ui/draw/UiWidgetPainter.h"

namespace {

using engine::RgbHex;
using engine::UiRect;
using engine::UiVertex;

// Widget tests paint into a vertex list and turn it into pixels here, then find a part by its
// colour, which is why each test gives the parts pure red, green or blue. The raster is cleared to
// black first, so a bright channel can only come from the widget. It samples the same shared atlas
// the painters were built with; another atlas would not match the UVs in the vertices.
engine::UiRasterizer Render(const std::vector<UiVertex>& vertices, int width, int height) {
    engine::UiRasterizer raster(width, height);
    raster.Clear(RgbHex(0x000000));
    raster.Draw(vertices, {drawtest::SharedAtlas().Width(), drawtest::SharedAtlas().Height(),
                           drawtest::SharedAtlasPixels().data()});
    return raster;
}

// Red sits in the lowest byte of a pixel, so these shifts do not follow the order of the digits
// given to RgbHex.
int Red(std::uint32_t rgba) { return static_cast<int>(rgba & 0xFFu); }
int Green(std::uint32_t rgba) { return static_cast<int>((rgba >> 8) & 0xFFu); }
int Blue(std::uint32_t rgba) { return static_cast<int>((rgba >> 16) & 0xFFu); }

struct SliderCase {
    const char* name;
    float value;
    // The fraction of the track expected to look filled once value has been limited to 0 to 1.
    float shownAs;
};

class SliderFill : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderFill, FillsTheTrackToTheClampedValue) {
    engine::SliderStyle style;
    // The knob would cover the very spot where fill meets track, so it is switched off, and the
    // border is made transparent below.
    style.knob = false;
    style.track = RgbHex(0x0000FF);
    style.fillTop = style.fillBottom = RgbHex(0xFF0000);
    style.trackBorder = RgbHex(0x000000, 0);
    const UiRect track{20, 20, 200, 20};
    std::vector<UiVertex> vertices;
    engine::UiPainter painter(vertices, drawtest::SharedAtlas());
    engine::UiWidgetPainter::Slider(painter, track, GetParam().value, style);
    const engine::UiRasterizer raster = Render(vertices, 240, 60);
    // Half gives 20 + 200 * 0.5 = 120, so the samples fall at x 114 for the fill and 126 for the
    // bare track.
    const float edge = track.x + track.width * GetParam().shownAs;
    const int y = 30;
    // An empty slider has no fill to sample: its edge is at 20, and 6 pixels to the left is
    // outside the track. The 0.9 limit below does the same for a full one.
    if (GetParam().shownAs > 0.1f) {
        EXPECT_GT(Red(raster.PixelAt(static_cast<int>(edge) - 6, y)), 200);
    }
    if (GetParam().shownAs < 0.9f) {
        EXPECT_GT(Blue(raster.PixelAt(static_cast<int>(edge) + 6, y)), 200);
        EXPECT_LT(Red(raster.PixelAt(static_cast<int>(edge) + 6, y)), 60);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, SliderFill,
                         ::testing::Values(SliderCase{"Empty", 0.0f, 0.0f}, SliderCase{"Half", 0.5f, 0.5f},
                                           SliderCase{"Quarter", 0.25f, 0.25f}, SliderCase{"Full", 1.0f, 1.0f},
                                           SliderCase{"AboveRange", 3.0f, 1.0f},
                                           SliderCase{"BelowRange", -1.0f, 0.0f},
                                           SliderCase{"NotANumber", std::nanf(""), 0.0f}),
                         [](const ::testing::TestParamInfo<SliderCase>& p) { return std::string(p.param.name); });

TEST(UiWidgetPainter, StickKnobStaysInsideItsBase) {
    engine::StickStyle style;
    // With the base and its ring transparent, every green pixel belongs to the knob.
    style.base = RgbHex(0x000000, 0);
    style.baseRing = RgbHex(0x000000, 0);
    style.knobTop = style.knobBottom = RgbHex(0x00FF00);
    style.knobRing = RgbHex(0x00FF00);
    constexpr float kBase = 50.0f;
    std::vector<UiVertex> vertices;
    engine::UiPainter painter(vertices, drawtest::SharedAtlas());
    // The push of 1000 is twenty times the base radius, so an unlimited knob would land off the
    // image.
    engine::UiWidgetPainter::Stick(painter, 100.0f, 100.0f, kBase, 1000.0f, 0.0f, style);
    const engine::UiRasterizer raster = Render(vertices, 200, 200);
    float sumX = 0.0f;
    int count = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (Green(raster.PixelAt(x, y)) > 128) {
                ASSERT_LE(std::hypot(x + 0.5f - 100.0f, y + 0.5f - 100.0f), kBase + 1.0f);
                sumX += static_cast<float>(x) + 0.5f;
                ++count;
            }
        }
    }
    ASSERT_GT(count, 0);
    // The average of the green pixels is the knob's centre, expected at 100 + 50 * 0.58 = 129.
    // That leaves 21 units to the rim, so a knob with a radius of 0.42 of the base just touches
    // it.
    EXPECT_NEAR(sumX / static_cast<float>(count), 100.0f + kBase * (1.0f - 0.42f), 1.0f);
}

// The first row, going down the button's middle column, showing the face's top colour.
int FaceTop(engine::ButtonState state, const engine::ButtonStyle& style) {
    std::vector<UiVertex> vertices;
    engine::UiPainter painter(vertices, drawtest::SharedAtlas());
    engine::TextLayout text(drawtest::SharedAtlas());
    engine::UiWidgetPainter::Button(painter, text, {20, 20, 160, 60}, "", style, state);
    const engine::UiRasterizer raster = Render(vertices, 200, 100);
    for (int y = 0; y < 100; ++y) {
        // Column 30 is ten pixels in from the button's left edge at 20.
        if (Red(raster.PixelAt(30, y)) > 200) {
            return y;
        }
    }
    // No row was red enough; callers have to rule this value out before calculating with it.
    return -1;
}

TEST(UiWidgetPainter, PressedButtonFaceSinksOntoItsLip) {
    engine::ButtonStyle style;
    // Face and border are both red and the lip is blue, so the first red row is the top of the
    // face and the lip can never be mistaken for it.
    style.top = style.bottom = RgbHex(0xFF0000);
    style.lip = RgbHex(0x0000FF);
    style.border = RgbHex(0xFF0000);
    style.depth = 8.0f;
    const int raised = FaceTop(engine::ButtonState::Normal, style);
    const int pressed = FaceTop(engine::ButtonState::Pressed, style);
    // The button starts at row 20, with one row allowed for a soft edge. This also excludes -1,
    // which would spoil the subtraction below.
    ASSERT_GE(raised, 19);
    // The face sinks by about 6 of the depth of 8, so part of the lip still shows.
    EXPECT_NEAR(pressed - raised, 6, 1);
    EXPECT_EQ(FaceTop(engine::ButtonState::Disabled, style), -1);  // greyed: no red left
}

}  // namespace
