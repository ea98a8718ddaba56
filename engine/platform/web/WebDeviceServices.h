// The phone browser's answers to the game's device questions: vibration
// where the browser has it, notes over the canvas, the safe area the
// page's CSS reports around a notch (env(safe-area-inset-*)), and a picture
// of the screen through the share sheet or as a download.
#pragma once

#include "engine/core/Device.h"
#include "engine/core/ScreenInsets.h"

namespace engine {

class WebDeviceServices final : public DeviceServices {
public:
    WebDeviceServices();
    bool CanVibrate() const override { return canVibrate_; }
    void Vibrate(int milliseconds) override;
    void ShowNote(const std::string& text) override;
    ScreenInsets SafeAreaInsets() const override;
    void SharePicture(const std::string& name, std::function<void(const std::string& note)> done) override;

private:
    bool canVibrate_ = false;
    // Asking the page costs a style read: once a frame is enough.
    mutable long long insetsFrame_ = -1;
    mutable ScreenInsets insets_;
};

}  // namespace engine
