// The phone browser's answers to the game's device questions: vibration
// where the browser has it, notes over the canvas, and the safe area the
// page's CSS reports around a notch (env(safe-area-inset-*)).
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

private:
    bool canVibrate_ = false;
    // Asking the page costs a style read: once a frame is enough.
    mutable long long insetsFrame_ = -1;
    mutable ScreenInsets insets_;
};

}  // namespace engine
