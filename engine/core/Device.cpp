// The device's services, plain unless the platform gives its own.
#include "engine/core/Device.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

DeviceServices plain;
DeviceServices* current = &plain;

}  // namespace

void DeviceServices::ShowNote(const std::string& text) { Debug::Log("note: " + text); }

void DeviceServices::SharePicture(const std::string& name, std::function<void(const std::string& note)> done) {
    Debug::Log("share: this device has no screen to take a picture of; \"" + name + "\" is not shared");
    if (done) done("No picture could be taken here.");
}

void Device::Vibrate(int milliseconds) {
    // A buzz is a moment, never a drone.
    if (milliseconds <= 0) return;
    Services().Vibrate(milliseconds < 400 ? milliseconds : 400);
}

ScreenInsets Device::SafeAreaInsets() { return Services().SafeAreaInsets().ClampedTo(Screen::width(), Screen::height()); }

void Device::SetServices(DeviceServices* services) { current = services ? services : &plain; }

DeviceServices& Device::Services() { return *current; }

}  // namespace engine
