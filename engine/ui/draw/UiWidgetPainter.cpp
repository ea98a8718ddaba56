// Widget looks composed from painter shapes.
#include "engine/ui/draw/UiWidgetPainter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Builds each widget by stacking painter shapes from back to front, so the order of calls decides
// what covers what. Shadows come first, then bodies, then highlights and borders, with a button's
// label last. Sizes of the parts are mostly fractions of the widget's own rectangle or radius, so
// a look scales with its layout. Nothing is kept between calls: the state, value or knob offset is
// passed in each time and bounded before it is used. Disabled buttons run their colours through a
// grey conversion that keeps alpha.
std::uint32_t Greyed(std::uint32_t rgba) {
    const float r = static_cast<float>(rgba & 0xFFu);
    const float g = static_cast<float>((rgba >> 8) & 0xFFu);
    const float b = static_cast<float>((rgba >> 16) & 0xFFu);
    const auto grey = static_cast<std::uint8_t>(std::min(255.0f, (0.3f * r + 0.59f * g + 0.11f * b) * 0.8f + 30.0f));
    return PackRgba(grey, grey, grey, AlphaOf(rgba));
}

}  // namespace

void UiWidgetPainter::Panel(UiPainter& painter, const UiRect& rect, const PanelStyle& style) {
    if (rect.Empty()) {
        return;
    }
    painter.Shadow(rect.Offset(0.0f, style.shadowOffsetY), style.radius, style.shadowBlur, style.shadow);
    painter.VerticalGradient(rect, style.radius, style.top, style.bottom);
    if (style.headerHeight > 0.0f) {
        const float header = std::min(style.headerHeight, rect.height);
        // The band keeps the panel's top corners and meets the body square.
        const UiRect band{rect.x, rect.y, rect.width, header};
        painter.VerticalGradient(band, style.radius, style.headerTop, style.headerBottom);
        // The band's lower corners are rounded too, so a square strip of height `radius` fills
        // them in. It starts at the colour the band has there: with a header of 40 and a radius of
        // 10 it begins 30 down, a mix of 0.75.
        if (header > style.radius) {
            painter.VerticalGradient({rect.x, rect.y + header - style.radius, rect.width, style.radius}, 0.0f,
                                     LerpRgba(style.headerTop, style.headerBottom, 1.0f - style.radius / header),
                                     style.headerBottom);
        }
        // A two pixel line straddles the seam between header and body, kept clear of the border at
        // both ends.
        painter.Rect({rect.x + style.borderWidth, rect.y + header - 1.0f, rect.width - 2.0f * style.borderWidth, 2.0f},
                     RgbHex(0x000000, 60));
    }
    // Drawn last so that it covers the edges of the body, the header and the seam.
    painter.RoundedBorder(rect, style.radius, style.borderWidth, style.border);
}

void UiWidgetPainter::Button(UiPainter& painter, TextLayout& text, const UiRect& rect, std::string_view label,
                             const ButtonStyle& style, ButtonState state) {
    if (rect.Empty()) {
        return;
    }
    const bool pressed = state == ButtonState::Pressed;
    const bool disabled = state == ButtonState::Disabled;
    // The cap keeps the lip to a quarter of the height: a button 20 high uses a depth of at most
    // 5.
    const float depth = std::min(style.depth, rect.height * 0.25f);
    // With a depth of 8 a pressed face moves down 6, leaving 2 pixels of lip showing below it.
    const float sink = pressed ? depth * 0.75f : 0.0f;
    const std::uint32_t top = disabled ? Greyed(style.top) : (pressed ? Shade(style.top, 0.9f) : style.top);
    const std::uint32_t bottom = disabled ? Greyed(style.bottom) : (pressed ? Shade(style.bottom, 0.9f) : style.bottom);
    const std::uint32_t lip = disabled ? Greyed(style.lip) : style.lip;

    // A pressed button sits closer to the table: a tighter, fainter shadow.
    const float shadowBlur = pressed ? style.shadowBlur * 0.5f : style.shadowBlur;
    painter.Shadow(rect.Offset(0.0f, depth * (pressed ? 0.4f : 1.0f)), style.radius, shadowBlur, style.shadow);
    const UiRect face{rect.x, rect.y + sink, rect.width, rect.height - depth};
    // The lip ends at the bottom of `rect` and has the same size as the face, which is painted
    // over it; only the part below the face stays visible.
    painter.RoundedRect({rect.x, rect.y + depth, rect.width, rect.height - depth}, style.radius, lip);
    painter.VerticalGradient(face, style.radius, top, bottom);
    // A soft highlight on the upper half reads as a glossy, raised face.
    const float inset = style.borderWidth + 2.0f;
    // On a very small face these sizes can fall to zero or below, and the gradient then draws
    // nothing.
    const UiRect gloss{face.x + inset, face.y + inset, face.width - 2.0f * inset, (face.height - 2.0f * inset) * 0.45f};
    painter.VerticalGradient(gloss, std::max(style.radius - inset, 0.0f), RgbHex(0xFFFFFF, pressed ? 40 : 70),
                             RgbHex(0xFFFFFF, 8));
    painter.RoundedBorder(face, style.radius, style.borderWidth, disabled ? Greyed(style.border) : style.border);
    if (!label.empty()) {
        TextStyle labelStyle = style.label;
        if (disabled) {
            labelStyle.colour = Greyed(labelStyle.colour);
            labelStyle.outlineColour = Greyed(labelStyle.outlineColour);
        }
        const float padX = std::max(style.radius * 0.6f, 8.0f);
        // The text box is taken from `face`, not `rect`, so the label sinks with a pressed button.
        text.Draw(label, labelStyle, {face.x + padX, face.y + 2.0f, face.width - 2.0f * padX, face.height - 4.0f},
                  painter);
    }
}

void UiWidgetPainter::Slider(UiPainter& painter, const UiRect& rect, float value, const SliderStyle& style) {
    if (rect.Empty()) {
        return;
    }
    const float t = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    const float radius = rect.height * 0.5f;
    painter.RoundedRect(rect, radius, style.track);
    // The fill is never narrower than the track is high, so its round ends keep their shape: on a
    // 200 by 20 track a value of 0.05 gives 20, not 10. At zero no fill is drawn.
    const float fillWidth = std::max(rect.height, rect.width * t);
    if (t > 0.0f) {
        const UiRect fill{rect.x, rect.y, fillWidth, rect.height};
        painter.VerticalGradient(fill, radius, style.fillTop, style.fillBottom);
        painter.VerticalGradient({fill.x + 3.0f, fill.y + 2.0f, fill.width - 6.0f, rect.height * 0.35f},
                                 rect.height * 0.2f, RgbHex(0xFFFFFF, 70), RgbHex(0xFFFFFF, 10));
    }
    painter.RoundedBorder(rect, radius, 2.0f, style.trackBorder);
    if (style.knob) {
        // The knob is wider than the track: at a height of 20 its radius is 19, so it reaches 9
        // pixels past the track above and below, and past the ends at 0 and 1. Layouts need room
        // for that.
        const float knobRadius = rect.height * 0.95f;
        // The centre travels between the centres of the two round ends: 10, 100 and 190 for values
        // 0, 0.5 and 1 on a 200 by 20 track.
        const float cx = rect.x + radius + (rect.width - 2.0f * radius) * t;
        const float cy = rect.CentreY();
        painter.Shadow({cx - knobRadius, cy - knobRadius + 3.0f, knobRadius * 2.0f, knobRadius * 2.0f}, knobRadius,
                       8.0f, RgbHex(0x000000, 100));
        painter.DiscGradient(cx, cy, knobRadius, style.knobTop, style.knobBottom);
        painter.Ring(cx, cy, knobRadius, 2.5f, style.knobBorder);
        painter.Disc(cx, cy, knobRadius * 0.3f, WithAlpha(style.knobBorder, 120));
    }
}

// `knobX` and `knobY` are pixel offsets from the centre, not a position on screen.
void UiWidgetPainter::Stick(UiPainter& painter, float centreX, float centreY, float baseRadius, float knobX,
                            float knobY, const StickStyle& style) {
    if (!(baseRadius > 0.0f)) {
        return;
    }
    const float knobRadius = baseRadius * 0.42f;
    const float reach = baseRadius - knobRadius;
    float dx = std::isfinite(knobX) ? knobX : 0.0f;
    float dy = std::isfinite(knobY) ? knobY : 0.0f;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Scaling both parts keeps the direction and holds the knob within the base. For a base of 100
    // the reach is 58, so (60, 80), of length 100, becomes (34.8, 46.4).
    if (length > reach) {
        dx *= reach / length;
        dy *= reach / length;
    }
    painter.Disc(centreX, centreY, baseRadius, style.base);
    painter.Ring(centreX, centreY, baseRadius, 3.0f, style.baseRing);
    painter.Ring(centreX, centreY, baseRadius * 0.62f, 1.5f, ScaleAlpha(style.baseRing, 0.5f));
    const float kx = centreX + dx;
    const float ky = centreY + dy;
    painter.Shadow({kx - knobRadius, ky - knobRadius + 4.0f, knobRadius * 2.0f, knobRadius * 2.0f}, knobRadius, 10.0f,
                   RgbHex(0x000000, 80));
    painter.DiscGradient(kx, ky, knobRadius, style.knobTop, style.knobBottom);
    painter.Ring(kx, ky, knobRadius, 2.5f, style.knobRing);
}

void UiWidgetPainter::Coin(UiPainter& painter, float centreX, float centreY, float radius) {
    if (!(radius > 0.0f)) {
        return;
    }
    // The darker disc sits lower and shows as a crescent under the face, giving the coin
    // thickness. It reaches 0.12 of the radius below the nominal circle.
    painter.Disc(centreX, centreY + radius * 0.12f, radius, RgbHex(0xA8650A));
    painter.DiscGradient(centreX, centreY, radius, RgbHex(0xFFE27A), RgbHex(0xF0A81C));
    // The lower limits on width keep the rings visible on small coins: at radius 10 this one is
    // 1.5 wide, not 1.
    painter.Ring(centreX, centreY, radius, std::max(1.5f, radius * 0.1f), RgbHex(0xC77A0E));
    painter.Ring(centreX, centreY, radius * 0.68f, std::max(1.0f, radius * 0.08f), RgbHex(0xD98E14, 200));
    painter.VerticalGradient({centreX - radius * 0.45f, centreY - radius * 0.8f, radius * 0.9f, radius * 0.55f},
                             radius * 0.27f, RgbHex(0xFFFFFF, 120), RgbHex(0xFFFFFF, 0));
}

}  // namespace engine
