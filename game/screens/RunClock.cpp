// Run times for the result screen.
#include "game/screens/RunClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string RunClock::Format(double seconds) {
    // Beyond a few days of game time a run is no longer a number worth reading.
    constexpr double kLongest = 99.0 * 3600 + 59 * 60 + 59;
    const long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::min(seconds, kLongest)) : 0;
    const long long h = whole / 3600, m = whole / 60 % 60, s = whole % 60;
    char text[40];
    if (h > 0) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
    }
    return text;
}
