// The vibration switch and the buzzes it lets through.
#include "game/screens/Haptics.h"

#include "engine/core/Device.h"
#include "engine/storage/PlayerPrefs.h"

bool Haptics::VibrationOnOff() { return engine::PlayerPrefs::GetString(PrefKey, "0") != "1"; }

void Haptics::SetVibrationOnOff(bool on) { engine::PlayerPrefs::SetString(PrefKey, on ? "0" : "1"); }

void Haptics::Buzz(int milliseconds) {
    if (VibrationOnOff()) engine::Device::Vibrate(milliseconds);
}
