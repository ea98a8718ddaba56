// The phone browser's answers to the game's device questions: vibration
// where the browser has it, notes over the canvas.
#pragma once

#include "engine/core/Device.h"

namespace engine {

class WebDeviceServices final : public DeviceServices {
public:
    WebDeviceServices();
    bool CanVibrate() const override { return canVibrate_; }
    void Vibrate(int milliseconds) override;
    void ShowNote(const std::string& text) override;

private:
    bool canVibrate_ = false;
};

}  // namespace engine
