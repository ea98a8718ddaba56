// Local date and time from the C library, with an optional pinned date.
#include "engine/core/DeviceClock.h"

#include <charconv>
#include <cstring>
#include <ctime>

namespace engine {
namespace {
// Reads local time from the C library and, while a date is pinned, replaces the year, month and
// day but lets the time of day run on. The pin is one static shared by the whole program.
// ParseDate only checks and splits a text; it does not set the pin.
struct Override {
    bool on = false;
    int year = 0, month = 0, day = 0;
};
Override& O() {
    static Override o;
    return o;
}
}  // namespace

LocalDateTime DeviceClock::Now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    LocalDateTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    if (O().on) {
        t.year = O().year;
        t.month = O().month;
        t.day = O().day;
    }
    return t;
}

void DeviceClock::OverrideDate(int year, int month, int day) { O() = {true, year, month, day}; }

void DeviceClock::ClearOverride() { O() = {}; }

bool DeviceClock::ParseDate(const char* text, int& year, int& month, int& day) {
    const char* end = text + std::strlen(text);
    int v[3] = {0, 0, 0};
    const char* p = text;
    for (int i = 0; i < 3; ++i) {
        auto [next, ec] = std::from_chars(p, end, v[i]);
        if (ec != std::errc()) return false;
        p = next;
        if (i < 2) {
            if (p >= end || *p != '-') return false;
            ++p;
        }
    }
    if (p != end) return false;
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes the table, where February has 29 days.
    if (v[0] < 1 || v[1] < 1 || v[1] > 12 || v[2] < 1 || v[2] > days[v[1] - 1]) return false;
    bool leap = (v[0] % 4 == 0 && v[0] % 100 != 0) || v[0] % 400 == 0;
    // 2023-2-29 passes the table and fails here; 2000-2-29 passes, as 400 divides 2000. The
    // outputs are written only after this last check.
    if (v[1] == 2 && v[2] == 29 && !leap) return false;
    year = v[0];
    month = v[1];
    day = v[2];
    return true;
}

}  // namespace engine
