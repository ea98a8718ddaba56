// The desktop's answers to the game's device questions: no vibration, no
// store, no accounts; a shared picture of the screen is a PNG file in the
// data folder, named to the player.
#pragma once

#include "engine/core/Device.h"

namespace engine {

class DesktopDeviceServices final : public DeviceServices {
public:
    void SharePicture(const std::string& name, std::function<void(const std::string& note)> done) override;
};

}  // namespace engine
