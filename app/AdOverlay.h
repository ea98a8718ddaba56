// Draws the house ads over the game as a phone shows an ad network's ads:
// a banner at the bottom, a full-screen ad with a close button, a rewarded
// video with its countdown. While a full-screen ad shows it takes every
// tap, as a real ad's window would.
#pragma once

#include "engine/adsdk/HouseAdPresentation.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/draw/UiRect.h"

namespace engine {
class UiPainter;
class TextLayout;
}  // namespace engine

namespace app {

class AdOverlay {
public:
    void Draw(engine::UiPainter& painter, engine::TextLayout& text, int width, int height, float time);
    // True when the tap was the ad's (the game must not see it).
    bool HandlePointer(const engine::PointerInput& input, int width, int height);
    // What shows now, as last drawn.
    const engine::ads::HouseAdPresentation& Showing() const { return view_; }
    // The full-screen ad's close button, in pixels from the top left of the
    // screen last drawn; false while none shows.
    bool CloseButtonCentre(float& x, float& y) const;

private:
    void Layout(int width, int height);

    engine::ads::HouseAdPresentation view_;
    engine::UiRect banner_;
    engine::UiRect card_;
    engine::UiRect close_;
    bool pressed_ = false;
};

}  // namespace app
