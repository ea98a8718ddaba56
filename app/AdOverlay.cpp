// House ad drawing and taps.
#include "app/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/adsdk/HouseAdNetwork.h"
#include "engine/core/Device.h"
#include "engine/adsdk/MobileAds.h"
#include "engine/ui/draw/TextLayout.h"
#include "engine/ui/draw/UiColour.h"
#include "engine/ui/draw/UiPainter.h"
#include "engine/ui/draw/UiWidgetPainter.h"

namespace app {
namespace {

using engine::RgbHex;
using engine::UiRect;

// Paints the house network's banner or full-screen ad over the game and turns taps on it into
// closes and clicks. Draw and HandlePointer both refresh view_ from the network and then call
// Layout, which works out the rectangles from view_ and the screen size, so a tap is tested
// against what the network shows now. Without a house network both return at once and the game
// keeps its taps. Everything here is measured from the top left of the screen.
bool Inside(const UiRect& r, float x, float y) { return x >= r.x && x <= r.Right() && y >= r.y && y <= r.Bottom(); }

engine::TextStyle Label(float size, std::uint32_t colour, bool bold = true) {
    engine::TextStyle s;
    s.face = bold ? engine::FontFace::Bold : engine::FontFace::Regular;
    s.size = size;
    s.colour = colour;
    s.align = engine::TextAlign::Centre;
    s.verticalAlign = engine::TextVerticalAlign::Middle;
    s.wrap = true;
    return s;
}

}  // namespace

// Needs view_ filled first, since the banner's size and edge come from it. The close button lies
// inside the card, so a tap on it is inside both rectangles and has to be told apart by
// HandlePointer.
void AdOverlay::Layout(int width, int height) {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // The banner's 320x50 points, at a phone's scale for this screen: a
    // squarer screen than 16:9 takes the scale of its width, as the game's
    // canvases do, so the banner covers no more of the layout than on a phone.
    // It stands on the safe area's bottom edge, clear of a gesture bar.
    const engine::ScreenInsets safe = engine::Device::SafeAreaInsets();
    // At 1600x900 both terms are 900, so pt is 2.25 and a 320x50 banner measures 720x112.5 pixels.
    // At 1024x768 the width term, 576, is the smaller: pt is 1.44 and the banner 460.8x72.
    float pt = std::min(h, w * 9.0f / 16.0f) / 400.0f;
    float bw = static_cast<float>(view_.bannerSize.width > 0 ? view_.bannerSize.width : 320) * pt;
    float bh = static_cast<float>(view_.bannerSize.height > 0 ? view_.bannerSize.height : 50) * pt;
    banner_ = {(w - bw) * 0.5f, view_.bannerPosition == engine::ads::AdPosition::Top ? safe.top : h - bh - safe.bottom, bw, bh};
    card_ = {w * 0.18f, h * 0.12f, w * 0.64f, h * 0.76f};
    float c = h * 0.085f;
    // On a screen 900 high c is 76.5, which leaves 15.3 pixels (0.2 of c) between the button and
    // the card's right and top edges.
    close_ = {card_.Right() - c * 1.2f, card_.y + c * 0.2f, c, c};
}

// On false x and y keep what the caller had in them. The centre is as fresh as the last Draw or
// HandlePointer, the two that run Layout.
bool AdOverlay::CloseButtonCentre(float& x, float& y) const {
    if (view_.fullScreen == engine::ads::HouseAdScreen::None || !view_.closeButtonShown) return false;
    x = close_.CentreX();
    y = close_.CentreY();
    return true;
}

void AdOverlay::Draw(engine::UiPainter& p, engine::TextLayout& text, int width, int height, float time) {
    auto net = engine::ads::MobileAds::HouseNetwork();
    if (!net) return;
    net->ReadPresentation(view_);
    Layout(width, height);
    float h = static_cast<float>(height), w = static_cast<float>(width);
    // A full-screen ad hides the banner, so the two are not drawn together.
    if (view_.bannerVisible && view_.fullScreen == engine::ads::HouseAdScreen::None) {
        p.Shadow(banner_.Offset(0, -2), 8, 10, RgbHex(0x000000, 90));
        p.VerticalGradient(banner_, 6, RgbHex(0xFFFFFF), RgbHex(0xE3ECF5));
        UiRect badge{banner_.x + 6, banner_.y + 6, banner_.height * 0.55f, banner_.height * 0.32f};
        p.RoundedRect(badge, 4, RgbHex(0xF2B233));
        text.Draw("Ad", Label(badge.height * 0.7f, RgbHex(0x3A2A00)), badge, p);
        // The text starts 8 pixels after the badge and stops 8 short of the banner's edge, hence
        // the 16 taken off the width.
        UiRect line{badge.Right() + 8, banner_.y, banner_.Right() - badge.Right() - 16, banner_.height};
        text.Draw("New warships every week!", Label(banner_.height * 0.34f, RgbHex(0x17324F)), line, p);
    }
    if (view_.fullScreen == engine::ads::HouseAdScreen::None) return;

    // A full-screen ad covers the game.
    p.Rect({0, 0, w, h}, RgbHex(0x050B14, 215));
    p.Shadow(card_.Offset(0, 12), 28, 36, RgbHex(0x000000, 140));
    bool video = view_.fullScreen == engine::ads::HouseAdScreen::RewardedVideo;
    p.VerticalGradient(card_, 28, RgbHex(video ? 0x12324F : 0x1F5C8F), RgbHex(video ? 0x081A2B : 0x0E2E4D));
    p.RoundedBorder(card_, 28, 3, RgbHex(0x8FC3F0, 160));
    UiRect title{card_.x, card_.y + card_.height * 0.08f, card_.width, card_.height * 0.14f};
    if (!video) {
        text.Draw("FLEET ADMIRAL PACK", Label(h * 0.07f, RgbHex(0xFFD25A)), title, p);
        // A little fleet on the card.
        for (int i = 0; i < 3; ++i) {
            // The ships stand at 30, 50 and 70 percent of the card's width, the middle one larger.
            float cx = card_.x + card_.width * (0.3f + 0.2f * i), cy = card_.y + card_.height * 0.45f;
            float s = card_.height * (i == 1 ? 0.16f : 0.11f);
            p.RoundedRect({cx - s, cy, 2 * s, s * 0.35f}, s * 0.17f, RgbHex(0xCFE3F5));
            p.Rect({cx - s * 0.35f, cy - s * 0.35f, s * 0.7f, s * 0.36f}, RgbHex(0xF5F8FB));
        }
        text.Draw("Three heavy cruisers, half price today only.", Label(h * 0.04f, RgbHex(0xE6F0FA), false),
                  {card_.x + card_.width * 0.1f, card_.y + card_.height * 0.62f, card_.width * 0.8f, card_.height * 0.16f}, p);
    } else {
        // The "video": a sea with rolling waves and a ship crossing it.
        UiRect screen{card_.x + card_.width * 0.06f, card_.y + card_.height * 0.22f, card_.width * 0.88f, card_.height * 0.46f};
        p.VerticalGradient(screen, 14, RgbHex(0x6FB8E8), RgbHex(0x0F4C7A));
        // Seconds played so far: 30 long with 20 remaining gives 10. Waves and crossing follow
        // this value, so they stop when the countdown stops; only the ship's bobbing runs on
        // `time`.
        float t = static_cast<float>(view_.videoSeconds - view_.videoRemaining);
        // A wave is 8 percent of the picture wide and wraps by its left edge, so near the right
        // side it would stick out over the card without the clip.
        p.SetClip(screen);
        for (int i = 0; i < 6; ++i) {
            float x = screen.x + std::fmod(t * 60.0f + i * screen.width / 6.0f, screen.width);
            p.RoundedRect({x, screen.y + screen.height * (0.55f + 0.06f * (i % 3)), screen.width * 0.08f, 6}, 3, RgbHex(0xFFFFFF, 120));
        }
        // The left end of the hull goes from 5 to 85 percent of the width, then starts over, about
        // every 8.3 seconds (1 / 0.12). The hull is 14 percent long, so it reaches 99 percent at
        // most and stays in the picture.
        float sx = screen.x + std::fmod(t * 0.12f, 1.0f) * screen.width * 0.8f + screen.width * 0.05f;
        float sy = screen.y + screen.height * 0.5f + std::sin(time * 2.0f) * 3.0f;
        p.RoundedRect({sx, sy, screen.width * 0.14f, screen.height * 0.07f}, 6, RgbHex(0x2F5F8F));
        p.Rect({sx + screen.width * 0.04f, sy - screen.height * 0.06f, screen.width * 0.05f, screen.height * 0.06f}, RgbHex(0xF0F4F8));
        p.ClearClip();
        char line[96];
        if (view_.videoFinished) {
            // The network's own amount is only a signal to the game, which
            // pays what its screen offered (100 gold, or a doubling); naming
            // the network's amount here would promise something else.
            std::snprintf(line, sizeof line, "Reward earned!");
        } else {
            // Rounded up, so 4.2 seconds left reads 5 and 0 does not appear while time remains.
            std::snprintf(line, sizeof line, "Reward in %d s", static_cast<int>(std::ceil(view_.videoRemaining)));
        }
        text.Draw(line, Label(h * 0.055f, view_.videoFinished ? RgbHex(0x7CE36B) : RgbHex(0xFFFFFF)), title, p);
        // With 5 of 20 seconds left the bar stands at 0.75. A video of no length counts as
        // complete, which avoids dividing by zero.
        float progress = view_.videoSeconds > 0 ? static_cast<float>(1.0 - view_.videoRemaining / view_.videoSeconds) : 1.0f;
        engine::SliderStyle bar;
        bar.knob = false;
        engine::UiWidgetPainter::Slider(p, {screen.x, screen.Bottom() + card_.height * 0.06f, screen.width, card_.height * 0.04f},
                                        progress, bar);
    }
    if (view_.closeButtonShown) {
        p.Disc(close_.CentreX(), close_.CentreY(), close_.width * 0.5f, RgbHex(pressed_ ? 0x9A2A2A : 0xD84A4A));
        p.Ring(close_.CentreX(), close_.CentreY(), close_.width * 0.5f, 3, RgbHex(0xFFFFFF, 200));
        text.Draw("x", Label(close_.height * 0.7f, RgbHex(0xFFFFFF)), close_.Offset(0, -close_.height * 0.06f), p);
    }
}

bool AdOverlay::HandlePointer(const engine::PointerInput& in, int width, int height) {
    auto net = engine::ads::MobileAds::HouseNetwork();
    if (!net) return false;
    // The ad may have opened or closed since the last drawing, so the tap is judged by the
    // network's present state.
    net->ReadPresentation(view_);
    Layout(width, height);
    // Pointer positions of the game start at the bottom left.
    float x = in.position.x, y = static_cast<float>(height) - in.position.y;
    if (view_.fullScreen != engine::ads::HouseAdScreen::None) {
        // Closing takes a press and a release on the button; the press is remembered here and also
        // darkens the disc in Draw.
        if (in.action == engine::PointerAction::Down) pressed_ = view_.closeButtonShown && Inside(close_, x, y);
        if (in.action == engine::PointerAction::Up) {
            if (pressed_ && Inside(close_, x, y)) {
                net->CloseShowingAd();
            } else if (Inside(card_, x, y) && !pressed_) {
                // A press that began on the close button and slid off it is neither a close nor a
                // click.
                net->ClickShowingAd();
            }
            pressed_ = false;
        }
        // Moves and taps beside the card are taken as well, so nothing reaches the game under the
        // ad.
        return true;
    }
    if (view_.bannerVisible && Inside(banner_, x, y)) {
        // One tap sends several events; only the release counts as the click, while the others are
        // just kept from the game.
        if (in.action == engine::PointerAction::Up) net->ClickBanner();
        return true;
    }
    return false;
}

}  // namespace app
