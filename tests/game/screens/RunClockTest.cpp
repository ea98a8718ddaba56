// Run times as the result screen reads them.
#include <gtest/gtest.h>

#include <cmath>

#include "game/screens/RunClock.h"

namespace {

TEST(RunClockTest, MinutesAndSecondsThenHours) {
    struct Case {
        double seconds;
        const char* shown;
    };
    // Fractions are cut, not rounded (5.99 shows 0:05); 3725 is 1 hour, 2 minutes and 5 seconds.
    // Negative and NaN times read as zero, and huge ones stop at 99:59:59.
    for (Case c : {Case{0, "0:00"}, Case{5.99, "0:05"}, Case{65, "1:05"}, Case{3599.5, "59:59"}, Case{3725, "1:02:05"},
                   Case{-3, "0:00"}, Case{std::nan(""), "0:00"}, Case{1e12, "99:59:59"}}) {
        EXPECT_EQ(RunClock::Format(c.seconds), c.shown) << c.seconds;
    }
}

}  // namespace
