// The guns' cool-down clock on a stub game clock: how it runs out, cycles,
// pauses and stops, and that it advances at most once per frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/battle/CountDownTimer.h"

namespace {

// Moves the game clock to `t` in a new frame; the same `t` again stays in
// the current frame.
void At(float t) {
    // Without this return a repeated reading would open a new zero-length frame, and the
    // auto-cycling timer would already restart on its second reading at 12.3.
    if (t == engine::Time::time()) return;
    // BeginFrame takes a step, not a point in time: going from 10 to 11.5 passes 1.5. The times
    // within a case must therefore rise.
    engine::Time::BeginFrame(t - engine::Time::time());
}

enum class Op { Read, Pause, Continue, Start, End };

struct Step {
    float at;
    Op op;
    float left = 0;  // for Read: CurrentTime expected
    bool up = false; // for Read: IsTimeUp expected
};

struct Case {
    std::string name;
    float duration;
    bool autoCycle;
    bool autoStart;
    // On the same clock as the steps, which are not counted from here.
    float madeAt;
    std::vector<Step> steps;
};

class CountDownTimerTest : public ::testing::Test {
protected:
    // The clock is static and shared by all tests, so each starts and leaves it reset.
    void SetUp() override { engine::Time::Reset(); }
    void TearDown() override { engine::Time::Reset(); }
};

TEST_F(CountDownTimerTest, FollowsTheGameClock) {
    // Made at 10 with a length of 2, a timer has 0.5 left at 11.5 and -0.3 at 12.3. A plain one
    // then keeps that -0.3. A cycling one stays up for the rest of the frame and reads a full 2.0
    // at 12.4, carrying over neither the overshoot nor the 0.1 since. A pause at 10.5 keeps 1.5,
    // so half a second after the continue 1.0 is left.
    const std::vector<Case> cases = {
        {"runs down and is read once per frame", 2, false, true, 10.0f,
         {{11.5f, Op::Read, 0.5f, false}, {11.5f, Op::Read, 0.5f, false}, {12.3f, Op::Read, -0.3f, true}}},
        {"a plain timer stays up with its overshoot", 2, false, true, 10.0f,
         {{12.3f, Op::Read, -0.3f, true}, {15.0f, Op::Read, -0.3f, true}}},
        {"an auto-cycling timer restarts on the next frame's reading", 2, true, true, 10.0f,
         {{12.3f, Op::Read, -0.3f, true}, {12.3f, Op::Read, -0.3f, true}, {12.4f, Op::Read, 2.0f, false},
          {13.4f, Op::Read, 1.0f, false}}},
        {"paused time does not count", 2, false, true, 10.0f,
         {{10.5f, Op::Pause}, {15.0f, Op::Read, 1.5f, false}, {20.0f, Op::Continue}, {20.5f, Op::Read, 1.0f, false}}},
        {"ended stays at zero until started", 2, false, true, 10.0f,
         {{10.5f, Op::End}, {10.5f, Op::Read, 0, true}, {30.0f, Op::Read, 0, true}, {31.0f, Op::Start},
          {32.0f, Op::Read, 1.0f, false}}},
        {"made stopped waits full", 3, false, false, 10.0f,
         {{50.0f, Op::Read, 3.0f, false}, {90.0f, Op::Read, 3.0f, false}, {91.0f, Op::Start},
          {92.5f, Op::Read, 1.5f, false}}},
        {"made stopped runs from a continue", 3, false, false, 10.0f,
         {{40.0f, Op::Continue}, {41.0f, Op::Read, 2.0f, false}}},
        {"a restart is full whatever was left", 2, false, true, 10.0f,
         {{11.9f, Op::Start}, {12.9f, Op::Read, 1.0f, false}}},
        {"zero duration is up at once", 0, false, true, 10.0f,
         {{10.0f, Op::Read, 0, true}, {11.0f, Op::Read, 0, true}}},
        {"negative duration counts as zero", -4, false, true, 10.0f, {{10.5f, Op::Read, 0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::Reset();
        // The clock must be set before the timer is built, since an auto-started timer counts from
        // its creation.
        At(c.madeAt);
        CountDownTimer timer(c.duration, c.autoCycle, c.autoStart);
        EXPECT_EQ(timer.IsStoped, !c.autoStart);
        EXPECT_GE(timer.Duration, 0);
        for (const Step& s : c.steps) {
            // The clock moves before the operation. A pause at 10.5 with no reading before it must
            // still count the 0.5 that has passed.
            At(s.at);
            switch (s.op) {
                case Op::Read:
                    // Both readings fall in one frame, so the second does not advance the timer
                    // again.
                    EXPECT_NEAR(timer.CurrentTime(), s.left, 1e-4) << "at " << s.at;
                    EXPECT_EQ(timer.IsTimeUp(), s.up) << "at " << s.at;
                    break;
                case Op::Pause: timer.Pause(); break;
                case Op::Continue: timer.Continue(); break;
                case Op::Start: timer.Start(); break;
                case Op::End: timer.End(); break;
            }
        }
    }
}

TEST_F(CountDownTimerTest, PercentIsTheElapsedShare) {
    At(10.0f);
    CountDownTimer timer(2, false, true);
    EXPECT_FLOAT_EQ(timer.GetPercent(), 0);
    At(10.5f);
    // 0.5 of 2 seconds has gone, which is 0.25.
    EXPECT_NEAR(timer.GetPercent(), 0.25f, 1e-5);
    At(12.3f);
    EXPECT_FLOAT_EQ(timer.GetPercent(), 1);  // overshoot is not more than done

    CountDownTimer zero(0, false, true);
    // With no length the share would be 0 divided by 0, so the timer reports complete.
    EXPECT_FLOAT_EQ(zero.GetPercent(), 1);

    // A duration written straight into the property is not clamped, and a
    // timer with nothing to count down is complete.
    struct Written {
        float duration;
    };
    for (Written w : {Written{0}, Written{-1}}) {
        CountDownTimer t(5, false, false);
        t.Duration = w.duration;
        EXPECT_FLOAT_EQ(t.GetPercent(), 1) << w.duration;
    }
}

TEST_F(CountDownTimerTest, ResetSetsLengthAndState) {
    At(10.0f);
    CountDownTimer timer(2, false, true);
    timer.Reset(-1, false);
    EXPECT_FLOAT_EQ(timer.Duration, 0);
    At(11.0f);
    EXPECT_TRUE(timer.IsTimeUp());
    // The second argument means stopped, the reverse of the constructor's autoStart: true holds
    // the full 4 at time 20, and false lets it run down to 3 at time 21.
    timer.Reset(4, true);
    At(20.0f);
    EXPECT_FLOAT_EQ(timer.CurrentTime(), 4);
    EXPECT_FALSE(timer.IsTimeUp());
    timer.Reset(4, false);
    At(21.0f);
    EXPECT_NEAR(timer.CurrentTime(), 3, 1e-5);
}

}  // namespace
