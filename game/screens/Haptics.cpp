// The vibration switch and the buzzes it lets through.
#include "game/screens/Haptics.h"

#include "engine/core/Device.h"
#include "engine/storage/PlayerPrefs.h"

#include <string>

namespace {
// The key made once, with the program: the switch is read at every buzz, and
// a key this long is a heap string where strings keep fewer characters in
// place (the web build's).
const std::string key(Haptics::PrefKey);
const std::string& Key() { return key; }
}  // namespace

bool Haptics::VibrationOnOff() { return engine::PlayerPrefs::GetString(Key(), "0") != "1"; }

void Haptics::SetVibrationOnOff(bool on) { engine::PlayerPrefs::SetString(Key(), on ? "0" : "1"); }

void Haptics::Buzz(int milliseconds) {
    if (VibrationOnOff()) engine::Device::Vibrate(milliseconds);
}
