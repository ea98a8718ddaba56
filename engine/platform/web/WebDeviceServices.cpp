// Vibration and notes through the page.
#include "engine/platform/web/WebDeviceServices.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"
#include "engine/platform/web/BrowserPage.h"

namespace {

EM_JS(int, device_can_vibrate, (), { return typeof navigator.vibrate == "function" && navigator.maxTouchPoints > 0; });

}  // namespace

namespace engine {

WebDeviceServices::WebDeviceServices() : canVibrate_(device_can_vibrate() != 0) {}

void WebDeviceServices::Vibrate(int milliseconds) {
    if (canVibrate_) BrowserPage::Vibrate(milliseconds);
}

void WebDeviceServices::ShowNote(const std::string& text) {
    Debug::Log("note: " + text);
    BrowserPage::ShowNote(text);
}

}  // namespace engine
