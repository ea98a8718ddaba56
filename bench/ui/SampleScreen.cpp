// The sample screen's layout.
#include "SampleScreen.h"

#include <cmath>

#include "engine/ui/draw/UiColour.h"
#include "engine/ui/draw/UiPainter.h"
#include "engine/ui/draw/UiWidgetPainter.h"

namespace sample {

using engine::RgbHex;
using engine::TextAlign;
using engine::TextStyle;
using engine::TextVerticalAlign;
using engine::UiRect;

// Builds a fixed 1920x1080 layout as triangles, scaled to the caller's size, and computes the
// small badge image that part of it is textured with. Shapes and text go through one painter into
// the atlas list, in back-to-front order, so moving a call changes what covers what. The badge
// quads go into a second list because they need another texture bound. Both lists are only
// appended to, so a caller that redraws each frame clears them first.
SampleTexture MakeBadgeTexture() {
    // A 64x64 rounded badge: a red shield with a white rim, drawn analytically.
    SampleTexture texture{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Distances are taken from the pixel's centre and folded by fabs into one quadrant.
            // Subtracting 20 leaves the offset from an inner square, which the radius of 10 below
            // grows to a half-width of 30.
            const float dx = std::fabs(static_cast<float>(x) + 0.5f - 32.0f) - 20.0f;
            const float dy = std::fabs(static_cast<float>(y) + 0.5f - 32.0f) - 20.0f;
            const float outside = std::hypot(std::fmax(dx, 0.0f), std::fmax(dy, 0.0f));
            // Signed distance to the rounded edge, negative inside. At x = 32, dx is -19.5; row 0
            // has dy = 11.5 and d = 1.5, while row 2 has dy = 9.5 and d = -0.5.
            const float d = outside + std::fmin(std::fmax(dx, dy), 0.0f) - 10.0f;
            // A one-pixel ramp centred on the edge smooths the corners: d = 0.5 gives 0, d = 0
            // gives a half and d = -0.5 gives 1.
            const float alpha = std::fmin(std::fmax(0.5f - d, 0.0f), 1.0f);
            // The rim is six pixels deep, rows 2 to 7 at the top middle. The test also holds
            // outside the badge, so fully transparent pixels are white and filtering at the edge
            // blends in no dark colour.
            const bool rim = d > -6.0f;
            std::uint8_t* p = &texture.rgba[(static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 4];
            // The red falls by one per row to shade the body; y stops at 63, so it stays within a
            // byte. Colour is not multiplied by alpha.
            p[0] = rim ? 255 : static_cast<std::uint8_t>(200 - y);
            p[1] = rim ? 255 : 50;
            p[2] = rim ? 255 : 60;
            p[3] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    }
    return texture;
}

void BuildSampleScreen(const engine::FontAtlas& atlas, engine::TextLayout& text, float scale,
                       std::vector<engine::UiVertex>& atlasVertices, std::vector<engine::UiVertex>& imageVertices) {
    const float s = scale;
    // R scales rectangles only. Radii, widths, font sizes and bare coordinates must each be
    // multiplied by s, or they drift from the layout at scales other than 1.
    const auto R = [s](float x, float y, float w, float h) { return UiRect{x * s, y * s, w * s, h * s}; };
    engine::UiPainter p(atlasVertices, atlas);

    // The sea the HUD floats over.
    p.VerticalGradient(R(0, 0, 1920, 1080), 0.0f, RgbHex(0x1D6FA3), RgbHex(0x0B3557));

    // Gold counter: a dark pill, the coin and the amount.
    p.RoundedRect(R(40, 36, 360, 84), 42 * s, RgbHex(0x06121F, 150));
    p.RoundedBorder(R(40, 36, 360, 84), 42 * s, 2 * s, RgbHex(0xFFFFFF, 40));
    // The pill's radius is half its height of 84, so its left cap is centred at 40 + 42 = 82 and
    // 36 + 42 = 78, where the coin sits.
    engine::UiWidgetPainter::Coin(p, 82 * s, 78 * s, 32 * s);
    TextStyle gold{engine::FontFace::Bold, 50 * s, RgbHex(0xFFE07A), TextAlign::Left, TextVerticalAlign::Middle};
    gold.shadowY = 3 * s;
    text.Draw("12,450", gold, R(130, 36, 250, 84), p);
    TextStyle plus{engine::FontFace::Bold, 44 * s, RgbHex(0xFFF06A), TextAlign::Left, TextVerticalAlign::Middle};
    plus.outlineWidth = 3 * s;
    plus.outlineColour = RgbHex(0x5A3300);
    text.Draw("+25", plus, R(420, 40, 160, 76), p);

    // Wave counter, right-aligned.
    TextStyle wave{engine::FontFace::Bold, 40 * s, RgbHex(0xFFFFFF), TextAlign::Right, TextVerticalAlign::Middle};
    wave.shadowY = 3 * s;
    text.Draw("Wave 1/3  \xE2\x80\xA2  x2", wave, R(1380, 36, 500, 84), p);

    // Title.
    TextStyle title{engine::FontFace::Bold, 120 * s, RgbHex(0xFFFFFF), TextAlign::Centre, TextVerticalAlign::Middle};
    title.outlineWidth = 5 * s;
    title.outlineColour = RgbHex(0x0B2C4A);
    title.shadowY = 8 * s;
    title.shadowColour = RgbHex(0x000000, 110);
    text.Draw("BROADSIDE", title, R(0, 130, 1920, 150), p);

    // Dialog panel with a header, wrapped body text, a slider and buttons.
    engine::PanelStyle panel;
    panel.radius = 28 * s;
    panel.borderWidth = 3 * s;
    panel.shadowBlur = 36 * s;
    panel.shadowOffsetY = 12 * s;
    panel.headerHeight = 96 * s;
    const UiRect dialog = R(560, 310, 800, 560);
    engine::UiWidgetPainter::Panel(p, dialog, panel);
    TextStyle header{engine::FontFace::Bold, 52 * s, RgbHex(0xFFFFFF), TextAlign::Centre, TextVerticalAlign::Middle};
    header.shadowY = 3 * s;
    text.Draw("Upgrade Cannons", header, R(560, 310, 800, 96), p);
    TextStyle body{engine::FontFace::Regular, 34 * s, RgbHex(0xDCEBFA), TextAlign::Centre, TextVerticalAlign::Top};
    body.wrap = true;
    // The literal is split before the 5 because a hex escape takes every hex digit that follows,
    // and \x975 would not fit in a char.
    text.Draw("Heavier shot sinks enemy frigates faster. Damage +25% for every level (max \xC3\x97" "5).", body,
              R(610, 430, 700, 120), p);
    TextStyle small{engine::FontFace::Regular, 30 * s, RgbHex(0xFFFFFF), TextAlign::Left, TextVerticalAlign::Middle};
    text.Draw("Damage", small, R(610, 570, 200, 40), p);
    // The style is reused with only its alignment changed, so the label and the value sit on one
    // line, flush with the slider's ends at 610 and 1310.
    small.align = TextAlign::Right;
    text.Draw("75%", small, R(1110, 570, 200, 40), p);
    engine::UiWidgetPainter::Slider(p, R(610, 620, 700, 28), 0.75f, engine::SliderStyle{});
    engine::SliderStyle bar;
    // Without its knob the slider serves as a plain progress bar.
    bar.knob = false;
    bar.fillTop = RgbHex(0xFF8A6B);
    bar.fillBottom = RgbHex(0xD8412B);
    engine::UiWidgetPainter::Slider(p, R(610, 672, 700, 18), 0.4f, bar);

    engine::ButtonStyle button;
    button.radius = 22 * s;
    button.depth = 8 * s;
    button.borderWidth = 2.5f * s;
    button.shadowBlur = 18 * s;
    button.label.size = 44 * s;
    button.label.minSize = 14 * s;
    button.label.outlineWidth = 2.5f * s;
    button.label.shadowY = 2 * s;
    engine::UiWidgetPainter::Button(p, text, R(610, 730, 330, 110), "UPGRADE", button, engine::ButtonState::Normal);
    // Copied after the sizes are scaled, so only the colours need changing, and the original stays
    // as it is for the disabled button further down.
    engine::ButtonStyle blue = button;
    blue.top = RgbHex(0x6CC8FF);
    blue.bottom = RgbHex(0x2E8EE0);
    blue.lip = RgbHex(0x1A5A9C);
    blue.border = RgbHex(0xD9F1FF, 220);
    blue.label.outlineColour = RgbHex(0x124A80, 230);
    engine::UiWidgetPainter::Button(p, text, R(980, 730, 330, 110), "Close", blue, engine::ButtonState::Pressed);

    // A horizontal scroll strip: cards cut at the strip's edges.
    const UiRect strip = R(560, 920, 800, 130);
    p.RoundedRect(strip, 18 * s, RgbHex(0x06121F, 120));
    // A negative outset shrinks the clip to x 568 to 1352 and y 928 to 1042. The first card spans
    // 500 to 680 and the last 1300 to 1480, so both are cut at the sides; no card is cut in
    // height.
    p.SetClip(strip.Outset(-8 * s));
    const char* const names[] = {"Sloop", "Brig", "Frigate", "Galleon", "Man-o'-war"};
    for (int i = 0; i < 5; ++i) {
        const UiRect card = R(500 + 200.0f * static_cast<float>(i), 935, 180, 100);
        p.VerticalGradient(card, 14 * s, RgbHex(0xF4F7FB), RgbHex(0xC9D5E3));
        p.RoundedBorder(card, 14 * s, 2 * s, RgbHex(0x456A8F));
        TextStyle cardText{engine::FontFace::Bold, 30 * s, RgbHex(0x21364D), TextAlign::Centre,
                           TextVerticalAlign::Middle};
        cardText.bestFit = true;
        cardText.minSize = 12 * s;
        text.Draw(names[i], cardText, card.Outset(-10 * s), p);
    }
    // The clip has to end here, since everything drawn after it lies outside the strip.
    p.ClearClip();

    // Disabled button and the round fire button over the battle.
    engine::UiWidgetPainter::Button(p, text, R(1560, 620, 300, 100), "Revive", button, engine::ButtonState::Disabled);
    // A radius of half the 200 side makes the shadow a circle. The disc and ring share its centre
    // across, 1640 + 100 = 1740, and sit 8 units higher.
    p.Shadow(R(1640, 800, 200, 200).Offset(0, 8 * s), 100 * s, 24 * s, RgbHex(0x000000, 100));
    p.DiscGradient(1740 * s, 900 * s, 100 * s, RgbHex(0xFF6B5A), RgbHex(0xC8261C));
    p.Ring(1740 * s, 900 * s, 100 * s, 5 * s, RgbHex(0xFFD0C8, 230));
    TextStyle fire{engine::FontFace::Bold, 44 * s, RgbHex(0xFFFFFF), TextAlign::Centre, TextVerticalAlign::Middle};
    fire.outlineWidth = 2.5f * s;
    fire.outlineColour = RgbHex(0x7A1208);
    text.Draw("FIRE", fire, R(1640, 800, 200, 200), p);

    // The stick, pushed up and right.
    engine::UiWidgetPainter::Stick(p, 220 * s, 860 * s, 150 * s, 60 * s, -50 * s, engine::StickStyle{});

    // Small print: Latin-1, symbols and a broken byte that must not break anything.
    TextStyle note{engine::FontFace::Regular, 22 * s, RgbHex(0xFFFFFF, 200), TextAlign::Left, TextVerticalAlign::Top};
    // 0xFF never occurs in valid UTF-8, so this exercises the decoder's error path; the space
    // after it also ends the hex escape.
    text.Draw("Caf\xC3\xA9 \xC2\xA9 \xE2\x9C\x93 \xE2\x80\x94 bad:\xFF end", note, R(40, 140, 600, 40), p);

    // Badges from a texture (drawn after the atlas batch): a plain sprite and
    // a nine-sliced stretch.
    engine::UiPainter images(imageVertices, 0.0f, 0.0f);
    images.Image(R(1700, 140, 96, 96), {0.0f, 0.0f, 1.0f, 1.0f}, RgbHex(0xFFFFFF));
    // 64, 64 is the size MakeBadgeTexture gives the image, so the two must change together.
    images.NineSlice(R(1420, 260, 440, 110), {0.0f, 0.0f, 1.0f, 1.0f}, 30.0f * s, 64, 64, RgbHex(0xFFFFFF));
}

}  // namespace sample
