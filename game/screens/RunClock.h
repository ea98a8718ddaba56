// How long a battle lasted, as the result screen reads it: minutes and
// seconds ("1:05"), hours in front once a run passes one ("1:02:05").
#pragma once

#include <string>

class RunClock {
public:
    // Whole seconds, rounded down; a negative or unreadable time reads 0:00.
    static std::string Format(double seconds);
};
