// Fingers keep their pointer for as long as they touch; a lifted finger's
// slot goes to the next finger down; an eleventh finger is ignored.
#include <gtest/gtest.h>

#include "engine/platform/FingerSlots.h"

namespace {

TEST(FingerSlotsTest, FingersHoldTheLowestFreeSlotWhileTheyTouch) {
    engine::FingerSlots slots;
    EXPECT_EQ(slots.Find(900, true), 0);
    EXPECT_EQ(slots.Find(17, true), 1);
    EXPECT_EQ(slots.Find(900, false), 0) << "a moving finger keeps its slot";
    EXPECT_EQ(slots.Find(55, false), -1) << "an unknown finger that is not going down has none";
    slots.Release(0);
    EXPECT_EQ(slots.Find(900, false), -1);
    EXPECT_EQ(slots.Find(3, true), 0) << "the freed slot is reused first";
    EXPECT_EQ(slots.Find(17, false), 1);
    slots.Release(-1);
    slots.Release(engine::FingerSlots::kMaxFingers);
}

TEST(FingerSlotsTest, AnEleventhFingerIsIgnored) {
    engine::FingerSlots slots;
    for (int i = 0; i < engine::FingerSlots::kMaxFingers; ++i) EXPECT_EQ(slots.Find(100 + i, true), i);
    EXPECT_EQ(slots.Find(999, true), -1);
    slots.Release(4);
    EXPECT_EQ(slots.Find(999, true), 4);
}

}  // namespace
