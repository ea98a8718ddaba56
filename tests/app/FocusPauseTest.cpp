// The game stands still in the background: window events pause and resume
// the game clock and the sound together, and tell the game it was away.
#include <gtest/gtest.h>

#include <vector>

#include "app/FocusPause.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/AppLifecycle.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using engine::PlatformEvent;
using T = engine::PlatformEventType;

// Feeds window events to one FocusPause and checks that its paused state, the game clock, the
// audio device and the game's record of being away all agree. Frames go through the pause object
// rather than straight to the clock, so a held clock shows as no movement. The audio output is
// opened before each test because the tests read its paused state.
class FocusPauseTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AudioOutput::Open(engine::AudioDevice::Output::Silent);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::AudioOutput::Close();
    }
    // Seconds the game clock moved over ten frames of 20 ms.
    float ClockAfterTenFrames() {
        const float before = engine::Time::time();
        for (int i = 0; i < 10; ++i) pause.Advance(0.02f);
        return engine::Time::time() - before;
    }
    void Feed(std::initializer_list<T> types) {
        for (T type : types) {
            PlatformEvent e;
            e.type = type;
            pause.Handle(e);
        }
    }

    app::FocusPause pause;
};

TEST_F(FocusPauseTest, WindowEventsStopAndRestartClockAndSound) {
    struct Case {
        const char* name;
        std::initializer_list<T> events;
        bool paused;
        // What the game is told: still away (in the background or held
        // upright), and how many trips away began.
        bool background;
        int trips;
    };
    // Being in the background and being held upright are separate holds: either one pauses, and
    // both must clear before play resumes. Repeated losses don't stack, so one return ends them. A
    // trip is counted only on going from present to away: Portrait, FocusLost, FocusGained is one
    // trip, still paused by the upright hold.
    const Case cases[] = {
        {"focus lost", {T::FocusLost}, true, true, 1},
        {"minimised", {T::Minimised}, true, true, 1},
        {"focus back", {T::FocusLost, T::FocusGained}, false, false, 1},
        {"restored", {T::Minimised, T::Restored}, false, false, 1},
        {"lost twice, back once", {T::FocusLost, T::FocusLost, T::FocusGained}, false, false, 1},
        {"minimised after losing focus, then restored", {T::FocusLost, T::Minimised, T::Restored}, false, false, 1},
        {"away twice", {T::FocusLost, T::FocusGained, T::Minimised, T::Restored}, false, false, 2},
        {"input while in the background", {T::FocusLost, T::PointerDown, T::KeyDown, T::Resized}, true, true, 1},
        {"input alone", {T::PointerDown, T::StickMoved}, false, false, 0},
        {"turned upright", {T::Portrait}, true, true, 1},
        {"turned back", {T::Portrait, T::Landscape}, false, false, 1},
        {"focus back while still upright", {T::Portrait, T::FocusLost, T::FocusGained}, true, true, 1},
        {"turned back while in the background", {T::Minimised, T::Portrait, T::Landscape}, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one pause object, so both holds are released first; otherwise a case
        // that ends paused would carry over into the next.
        Feed({T::FocusGained, T::Landscape});
        ASSERT_FALSE(pause.Paused());
        // The count carries on from case to case, so only the difference belongs to this one.
        const auto tripsBefore = engine::AppLifecycle::BackgroundCount();
        Feed(c.events);
        EXPECT_EQ(pause.Paused(), c.paused);
        EXPECT_EQ(engine::AppLifecycle::InBackground(), c.background);
        EXPECT_EQ(engine::AppLifecycle::BackgroundCount() - tripsBefore, static_cast<std::uint64_t>(c.trips));
        EXPECT_EQ(engine::AudioOutput::Device().IsPaused(), c.paused);
        if (c.paused) {
            EXPECT_FLOAT_EQ(ClockAfterTenFrames(), 0.0f);
        } else {
            // Ten steps of 0.02 make 0.2 seconds; the tolerance absorbs float rounding in the
            // running sum.
            EXPECT_NEAR(ClockAfterTenFrames(), 0.2f, 1e-4f);
        }
    }
}

TEST_F(FocusPauseTest, ComingBackResumesFromWhereTheClockStopped) {
    // Moves the clock on first, so that resuming can be told apart from restarting at the old
    // time.
    ClockAfterTenFrames();
    const float stoppedAt = engine::Time::time();
    const auto framesBefore = engine::Time::frameCount();
    Feed({T::Minimised});
    // Advance returns false for a frame it holds back. With the ten that follow, eleven frames are
    // offered and none may be counted.
    EXPECT_FALSE(pause.Advance(0.02f));
    ClockAfterTenFrames();
    EXPECT_EQ(engine::Time::frameCount(), framesBefore);
    Feed({T::Restored});
    EXPECT_TRUE(pause.Advance(0.05f));
    // Only the 0.05 step is added; the 0.22 seconds offered while away must not be caught up.
    EXPECT_NEAR(engine::Time::time(), stoppedAt + 0.05f, 1e-4f);
    EXPECT_FALSE(engine::AudioOutput::Device().IsPaused());
}

}  // namespace
