// The battle's buzzes on the player's phone, and the vibration switch that
// keeps them off for a player who does not want them. The switch is a
// preference, read afresh each time so both option panels agree at once.
#pragma once

#include <string>

class Haptics {
public:
    // 1 is off; every other value (or none) is on, as the music switch reads.
    static constexpr const char* PrefKey = "VibrationOnOff";
    // Kept short: a nudge for a hit or a pick-up, a longer shake for a sinking.
    static constexpr int HitMilliseconds = 45;
    static constexpr int PickUpMilliseconds = 25;
    static constexpr int SinkMilliseconds = 300;

    static bool VibrationOnOff();
    static void SetVibrationOnOff(bool on);
    static void Buzz(int milliseconds);
};
