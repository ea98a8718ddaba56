// What the game may ask of the device it runs on, whichever it is: a short
// vibration, a note over the game, whether it has an app store or player
// accounts to offer, the part of the screen that a notch or a gesture bar
// leaves free, sharing a picture of the screen. The platform layer answers
// through DeviceServices; where a device has no such thing (a desktop does not
// vibrate) the plain answer holds, so the game never asks which device it
// is on.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/ScreenInsets.h"

namespace engine {

// Services a device may or may not offer the player.
enum class DeviceService {
    Store,     // a store page where the player can rate the game
    Accounts,  // signing in with a player account
};

class DeviceServices {
public:
    virtual ~DeviceServices() = default;
    virtual bool CanVibrate() const { return false; }
    virtual void Vibrate(int /*milliseconds*/) {}
    // No store and no accounts unless the platform has them.
    virtual bool Offers(DeviceService /*service*/) const { return false; }
    // A short line over the game for a few seconds; the plain device logs it.
    virtual void ShowNote(const std::string& text);
    // The screen's safe-area insets in drawable pixels. The plain device has
    // none unless it was given some (the desktop's --safe-area, a test).
    virtual ScreenInsets SafeAreaInsets() const { return givenInsets_; }
    void GiveSafeAreaInsets(const ScreenInsets& insets) { givenInsets_ = insets; }

    // Takes a picture of the screen as the frame being made shows it and
    // shares it the device's way: a file, the share sheet, a download.
    // `name` names the picture (its letters, digits and '-' only); `done`
    // gets the line to show the player afterwards, empty when the device's
    // own sheet says enough. The plain device has no screen: it logs that
    // and says so.
    virtual void SharePicture(const std::string& name, std::function<void(const std::string& note)> done);

private:
    ScreenInsets givenInsets_;
};

class Device {
public:
    static bool CanVibrate() { return Services().CanVibrate(); }
    static void Vibrate(int milliseconds);
    static bool Offers(DeviceService service) { return Services().Offers(service); }
    static void ShowNote(const std::string& text) { Services().ShowNote(text); }
    // The safe area's insets on the current screen, never negative and never
    // more than half the screen on either axis.
    static ScreenInsets SafeAreaInsets();
    static void SharePicture(const std::string& name, std::function<void(const std::string& note)> done) {
        Services().SharePicture(name, std::move(done));
    }

    // Platform layer: the device's own answers; null for the plain ones.
    static void SetServices(DeviceServices* services);
    static DeviceServices& Services();
};

}  // namespace engine
