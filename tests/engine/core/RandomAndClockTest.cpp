// Seeded chance and the device calendar.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/DeviceClock.h"
#include "engine/core/Random.h"

using namespace engine;

// Checks that seeded random numbers repeat, stay within their bounds and spread evenly, and that
// date text is parsed strictly. The draws use fixed seeds, so the counts are the same on every
// run.
TEST(RandomTest, RangeIsHalfOpenUniformAndSeeded) {
    RandomGenerator a(42), b(42);
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 30000; ++i) {
        int v = a.Range(0, 3);
        ASSERT_EQ(v, b.Range(0, 3));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++counts[v];
    }
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(-3, -2), -3);
}

TEST(RandomTest, UnitDiscPointsAreInsideAndSpreadOut) {
    RandomGenerator g(7);
    int inner = 0;
    for (int i = 0; i < 10000; ++i) {
        Vec2 p = g.InsideUnitCircle();
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
        // Choosing the radius evenly would put about 7071 of the 10000 points in here instead of
        // 5000, crowding the centre.
        if (glm::length(p) < std::sqrt(0.5f)) ++inner;
    }
    // Half the area lies within radius sqrt(1/2).
    EXPECT_NEAR(inner, 5000, 250);
}

TEST(DeviceClockTest, DateTextParsesOnlyRealDates) {
    int y, m, d;
    EXPECT_TRUE(DeviceClock::ParseDate("2027-01-05", y, m, d));
    EXPECT_EQ(y * 10000 + m * 100 + d, 20270105);
    EXPECT_TRUE(DeviceClock::ParseDate("2028-02-29", y, m, d));
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1", "x", "2027-01-05z", ""}) {
        EXPECT_FALSE(DeviceClock::ParseDate(bad, y, m, d)) << bad;
    }
    DeviceClock::OverrideDate(2030, 6, 7);
    EXPECT_EQ(DeviceClock::Now().day, 7);
    // The override outlives this test unless it is cleared, and later readers of the clock would
    // see the wrong day.
    DeviceClock::ClearOverride();
}
