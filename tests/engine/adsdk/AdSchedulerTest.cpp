// The network's timed queue in pumped mode: due order, the clock, and tasks
// that add tasks.
#include <gtest/gtest.h>

#include <string>

#include "engine/adsdk/AdScheduler.h"
#include "engine/core/Log.h"
#include "support/WebSkip.h"

namespace {

using engine::ads::AdScheduler;

TEST(AdScheduler, RunsTasksInDueOrderThenInsertionOrder) {
    AdScheduler scheduler(AdScheduler::Mode::Pump);
    std::string ran;
    scheduler.After(2.0, [&] { ran += "c"; });
    scheduler.After(1.0, [&] { ran += "a"; });
    scheduler.After(1.0, [&] { ran += "b"; });
    EXPECT_EQ(scheduler.Pump(0.999), 0);
    EXPECT_EQ(scheduler.Pump(1.0), 2);
    EXPECT_EQ(ran, "ab");
    EXPECT_EQ(scheduler.Pump(5.0), 1);
    EXPECT_EQ(ran, "abc");
    EXPECT_EQ(scheduler.Pending(), 0u);
}

TEST(AdScheduler, ClockNeverRunsBackwards) {
    AdScheduler scheduler(AdScheduler::Mode::Pump);
    scheduler.Pump(10.0);
    scheduler.Pump(3.0);
    EXPECT_DOUBLE_EQ(scheduler.Now(), 10.0);
    bool ran = false;
    scheduler.After(1.0, [&] { ran = true; });
    scheduler.Pump(10.5);
    EXPECT_FALSE(ran);
    scheduler.Pump(11.0);
    EXPECT_TRUE(ran);
}

// An answer that comes at once (no latency) arrives in the same pump as the
// event that caused it; a negative delay counts as none.
TEST(AdScheduler, TasksAddedByTasksRunWhenDue) {
    AdScheduler scheduler(AdScheduler::Mode::Pump);
    std::string ran;
    scheduler.After(0.0, [&] {
        ran += "a";
        scheduler.After(-1.0, [&] { ran += "b"; });
        scheduler.After(0.5, [&] { ran += "c"; });
    });
    scheduler.Pump(0.0);
    EXPECT_EQ(ran, "ab");
    scheduler.Pump(0.5);
    EXPECT_EQ(ran, "abc");
}

TEST(AdScheduler, PumpDoesNothingOnTheThread) {
    BROADSIDE_SKIP_ON_WEB("the scheduler's thread");
    engine::LogCapture log;
    AdScheduler scheduler(AdScheduler::Mode::Thread);
    EXPECT_EQ(scheduler.Pump(100.0), 0);
    EXPECT_TRUE(log.Contains("Pump ignored"));
}

}  // namespace
