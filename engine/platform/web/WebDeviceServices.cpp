// Vibration, notes and shared pictures through the page.
#include "engine/platform/web/WebDeviceServices.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/image/FrameGrab.h"
#include "engine/platform/image/PngFile.h"
#include "engine/platform/web/BrowserPage.h"

namespace {

// One inset of the page's safe area, in the canvas's drawable pixels: a
// hidden probe element padded by env(safe-area-inset-*) measures it.
EM_JS(double, device_safe_inset, (int side), {
    var probe = document.getElementById("safe-area-probe");
    if (!probe) {
        // Made once and found by its id afterwards. The browser resolves the env() paddings to
        // pixel lengths, which the computed style then gives as numbers.
        probe = document.createElement("div");
        probe.id = "safe-area-probe";
        probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
            "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var css = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom][side];
    var canvas = document.getElementById("canvas");
    var shown = canvas ? canvas.getBoundingClientRect().width : 0;
    var scale = canvas && shown > 0 ? canvas.width / shown : (window.devicePixelRatio || 1);
    var v = parseFloat(css) * scale;
    return isFinite(v) && v > 0 ? v : 0;
});

// Touch points are required too, since a desktop browser may offer the function without having
// anything to vibrate.
EM_JS(int, device_can_vibrate, (), { return typeof navigator.vibrate == "function" && navigator.maxTouchPoints > 0; });

}  // namespace

namespace engine {

// Asked once, as the answer is kept for the object's lifetime.
WebDeviceServices::WebDeviceServices() : canVibrate_(device_can_vibrate() != 0) {}

void WebDeviceServices::Vibrate(int milliseconds) {
    if (canVibrate_) BrowserPage::Vibrate(milliseconds);
}

// Measures at most once per frame number and otherwise returns the stored insets. insetsFrame_
// starts at -1, so the first call at frame 0 or later measures.
ScreenInsets WebDeviceServices::SafeAreaInsets() const {
    if (Time::frameCount() != insetsFrame_) {
        insetsFrame_ = Time::frameCount();
        // The sides run left, top, right, bottom, matching the array in device_safe_inset. CSS
        // lengths are scaled to canvas pixels: with a canvas 1600 wide shown at 800, an inset of
        // 44 becomes 88.
        insets_ = {static_cast<float>(device_safe_inset(0)), static_cast<float>(device_safe_inset(1)),
                   static_cast<float>(device_safe_inset(2)), static_cast<float>(device_safe_inset(3))};
    }
    return insets_;
}

void WebDeviceServices::ShowNote(const std::string& text) {
    Debug::Log("note: " + text);
    BrowserPage::ShowNote(text);
}

// Hands FrameGrab a callback that encodes the picture and passes it to the page. The callback owns
// copies of name and done, so it does not depend on the caller's variables. done may be empty and
// is checked before each use.
void WebDeviceServices::SharePicture(const std::string& name, std::function<void(const std::string& note)> done) {
    FrameGrab::Request([name, done = std::move(done)](const ImageRgba& picture) {
        const std::string file = FrameGrab::FileName(name);
        std::vector<std::uint8_t> png;
        // When encoding fails nothing is shared, but done still hears about it.
        if (!PngFile::Encode(picture, png)) {
            Debug::Log("share: the picture could not be made");
            if (done) done("The picture could not be made.");
            return;
        }
        // True means the share sheet was asked for, not that the player shared the picture.
        const bool sheet = BrowserPage::SharePicture(png, file);
        Debug::Log(sheet ? "share: the picture goes to the share sheet as " + file : "share: the picture is downloaded as " + file);
        // The note is empty for the sheet, which the player sees anyway; a download is named so
        // that it can be found.
        if (done) done(sheet ? std::string() : "Picture downloaded: " + file);
    });
}

}  // namespace engine
