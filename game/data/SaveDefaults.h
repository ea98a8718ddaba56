// What a new save file holds: written on the first launch and when a damaged
// save cannot be mended from its last good copy.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

struct SaveDefaults {
    // One line, no declaration, no whitespace: the twelve player values, then
    // one state per catalogue ship (1 owned, 0 for sale, -1 sign-in reward).
    static constexpr std::string_view Content =
        "<SaveData>"
        "<GoldCount>0</GoldCount>"
        "<HightCount>0</HightCount>"
        "<GetShipNumber>1</GetShipNumber>"
        "<MusicOnOff>0</MusicOnOff>"
        "<SoundOnOff>0</SoundOnOff>"
        "<SignInNumber>0</SignInNumber>"
        "<SignInTime_Year>0</SignInTime_Year>"
        "<SignInTime_Month>0</SignInTime_Month>"
        "<SignInTime_Day>0</SignInTime_Day>"
        "<CurrentDayADWatchCounter>3</CurrentDayADWatchCounter>"
        "<RewardADCounter>5</RewardADCounter>"
        "<InterstitialADCounter>0</InterstitialADCounter>"
        "<ID1000>1</ID1000>"
        "<ID1001>0</ID1001>"
        "<ID1002>0</ID1002>"
        "<ID1003>0</ID1003>"
        "<ID1004>0</ID1004>"
        "<ID1005>-1</ID1005>"
        "<ID1006>0</ID1006>"
        "<ID1007>0</ID1007>"
        "<ID1008>0</ID1008>"
        "<ID1009>-1</ID1009>"
        "<ID1010>0</ID1010>"
        "<ID1011>0</ID1011>"
        "<ID1012>0</ID1012>"
        "<ID1013>0</ID1013>"
        "<ID1014>0</ID1014>"
        "<ID1015>0</ID1015>"
        "<ID1016>0</ID1016>"
        "<ID1017>0</ID1017>"
        "<ID1018>0</ID1018>"
        "<ID1019>0</ID1019>"
        "<ID1020>0</ID1020>"
        "<ID1021>0</ID1021>"
        "<ID1022>0</ID1022>"
        "<ID1023>0</ID1023>"
        "<ID1024>0</ID1024>"
        "<ID1025>0</ID1025>"
        "</SaveData>";

    static constexpr std::string_view FileName = "SaveData.xml";
    // How many elements a save holds; positions 12 and up are ship states.
    static constexpr int ElementCount = 38;
    static constexpr int ValueCount = 12;

    // A save is about one kilobyte. One far larger was not written by the
    // game, and reading it whole would take seconds and much memory.
    static constexpr std::size_t MaxBytes = 64 * 1024;

    // What each value may sensibly hold; a save read with a value outside
    // is read as the nearest end. In the order of the twelve values.
    struct Range {
        std::int32_t min;
        std::int32_t max;
    };
    static constexpr std::int32_t MaxGold = std::numeric_limits<std::int32_t>::max();
    static constexpr Range ValueRanges[ValueCount] = {
        {0, MaxGold},  // GoldCount
        {0, MaxGold},  // HightCount
        {0, ElementCount - ValueCount},  // GetShipNumber: at most every ship
        // The switches: 1 is off and every other value on, so none is out of range.
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},  // MusicOnOff
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},  // SoundOnOff
        {0, 7},        // SignInNumber: seven days
        {0, 9999},     // SignInTime_Year
        {0, 12},       // SignInTime_Month
        {0, 31},       // SignInTime_Day
        {0, 3},        // CurrentDayADWatchCounter: three menu videos a day
        {0, 1000},     // RewardADCounter
        {0, 1000},     // InterstitialADCounter
    };
    static constexpr Range StateRange = {-1, 1};

    // "<data folder>/SaveData.xml"
    static std::string FilePath();
};
