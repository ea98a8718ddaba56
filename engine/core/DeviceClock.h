// The device's local date and time (the daily sign-in counts calendar
// days). Tests and the script driver can set the date.
#pragma once

namespace engine {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

class DeviceClock {
public:
    static LocalDateTime Now();
    // Pins the calendar date; the time of day stays the real one.
    static void OverrideDate(int year, int month, int day);
    static void ClearOverride();
    // "2027-01-05" → true and the date; anything else → false.
    static bool ParseDate(const char* text, int& year, int& month, int& day);
};

}  // namespace engine
