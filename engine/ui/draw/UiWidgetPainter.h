// The game's widget looks built from painter shapes: panels, buttons with a
// raised face that sinks when pressed, sliders and progress bars, the
// on-screen stick and the gold coin. No bitmap assets: every look is a
// style of colours and sizes.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/ui/draw/TextLayout.h"
#include "engine/ui/draw/UiColour.h"
#include "engine/ui/draw/UiPainter.h"
#include "engine/ui/draw/UiRect.h"

namespace engine {

struct PanelStyle {
    std::uint32_t top = RgbHex(0x24415F);
    std::uint32_t bottom = RgbHex(0x172B42);
    std::uint32_t border = RgbHex(0x8FC3F0, 170);
    float borderWidth = 3.0f;
    float radius = 24.0f;
    std::uint32_t shadow = RgbHex(0x000000, 110);
    float shadowBlur = 28.0f;
    float shadowOffsetY = 10.0f;
    // A title band across the top; 0 for none.
    float headerHeight = 0.0f;
    std::uint32_t headerTop = RgbHex(0x3D83C9);
    std::uint32_t headerBottom = RgbHex(0x2A62A3);
};

enum class ButtonState { Normal, Pressed, Disabled };

struct ButtonStyle {
    std::uint32_t top = RgbHex(0xFFC94A);
    std::uint32_t bottom = RgbHex(0xF39A1E);
    std::uint32_t lip = RgbHex(0xB8620E);  // the edge under the face, seen while raised
    std::uint32_t border = RgbHex(0xFFF1C4, 220);
    float borderWidth = 2.5f;
    float radius = 20.0f;
    float depth = 7.0f;  // how far the face stands above its lip
    std::uint32_t shadow = RgbHex(0x000000, 90);
    float shadowBlur = 16.0f;
    TextStyle label{FontFace::Bold, 40.0f, RgbHex(0xFFFFFF), TextAlign::Centre, TextVerticalAlign::Middle,
                    false, 1.0f, true, 14.0f, 2.5f, RgbHex(0x8A4608, 230), 0.0f, 2.0f, RgbHex(0x000000, 90)};
};

struct SliderStyle {
    std::uint32_t track = RgbHex(0x0C1826, 200);
    std::uint32_t trackBorder = RgbHex(0x000000, 90);
    std::uint32_t fillTop = RgbHex(0x7CE36B);
    std::uint32_t fillBottom = RgbHex(0x34A853);
    std::uint32_t knobTop = RgbHex(0xFFFFFF);
    std::uint32_t knobBottom = RgbHex(0xD5DEE8);
    std::uint32_t knobBorder = RgbHex(0x5D7690);
    bool knob = true;  // false: a progress bar
};

struct StickStyle {
    std::uint32_t base = RgbHex(0x0B1A2A, 90);
    std::uint32_t baseRing = RgbHex(0xFFFFFF, 120);
    std::uint32_t knobTop = RgbHex(0xFFFFFF, 235);
    std::uint32_t knobBottom = RgbHex(0xC9D6E4, 235);
    std::uint32_t knobRing = RgbHex(0x6E8AA8, 220);
};

class UiWidgetPainter {
public:
    static void Panel(UiPainter& painter, const UiRect& rect, const PanelStyle& style);
    // The face covers the rectangle minus the lip depth; `label` is centred on it.
    static void Button(UiPainter& painter, TextLayout& text, const UiRect& rect, std::string_view label,
                       const ButtonStyle& style, ButtonState state);
    // A horizontal track filled to `value` (0..1, clamped), with a knob.
    static void Slider(UiPainter& painter, const UiRect& rect, float value, const SliderStyle& style);
    // The stick at `centreX`, `centreY` with its knob pushed by
    // (`knobX`, `knobY`) pixels; the knob is kept inside the base.
    static void Stick(UiPainter& painter, float centreX, float centreY, float baseRadius, float knobX, float knobY,
                      const StickStyle& style);
    static void Coin(UiPainter& painter, float centreX, float centreY, float radius);
};

}  // namespace engine
