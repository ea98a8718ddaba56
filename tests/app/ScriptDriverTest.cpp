// The script driver plays the demo scene the way a player would, and a
// broken script says which line broke.
#include "app/ScriptDriver.h"
#include "app/Components.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Drives the Demo scene with script text and checks the scene, the clock and the failure messages.
// Run plays a script of many lines and Execute a single one; both return a StepResult holding ok
// and a message. Each test loads the scene first, because the verbs look up objects in the active
// scene.
class DriverTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Resources::SetContentRoot(BROADSIDE_SOURCE_DIR "/content");
        // The event queue is static, so input left by an earlier test would otherwise reach this
        // one.
        EventSystem::ClearQueue();
        Screen::SetSize(1920, 1080);
        app::RegisterAllComponents();
    }
};

TEST_F(DriverTest, DemoScenePlaysThroughTheDriver) {
    LoadScene("Demo");
    driver::ScriptDriver d;
    // Five taps in all: the first moves the slider from 0 to 25, and the fifth brings it back to 0
    // where another step of 25 would make 125.
    driver::StepResult r = d.Run(R"(# the boat sails, the beacon blinks, the button feeds the slider
frames 1
expect Canvas/Panel/Slider Slider.value 0
tap Canvas/Panel/Button
expect Canvas/Panel/Slider Slider.value 25
expect Canvas/Panel/Value Text.text 25%
expect-log demo slider 25
tap Canvas/Panel/Button
tap Canvas/Panel/Button
tap Canvas/Panel/Button
tap Canvas/Panel/Button
expect Canvas/Panel/Slider Slider.value 0
wait 0.55
expect Beacon SceneObject.active false
wait 0.5
expect Beacon SceneObject.active true
expect Blinker DemoBlinker.blinks 2
expect-scene Demo
)");
    EXPECT_TRUE(r.ok) << r.message;
    Vec3 p = SceneManager::ActiveScene()->Find("Boat")->GetTransform().Position();
    // Where the boat is depends on how many frames the script ran, but its distance from the
    // origin does not, so only the distance is checked.
    EXPECT_NEAR(glm::length(p), 8.0f, 1e-3f);
}

TEST_F(DriverTest, FailuresNameTheLineAndTheReason) {
    LoadScene("Demo");
    driver::ScriptDriver d;
    struct Case {
        const char* script;
        const char* message;
    };
    // Script lines count from 1, so the bad verb after "frames 1" is reported as s:2, with "s"
    // being the name passed to Run. The last date has the right form but names a day that does not
    // exist.
    for (Case c : {Case{"frames 1\nfly away", "s:2: fly away: unknown verb 'fly'"},
                   Case{"expect Canvas/Panel/Slider Slider.value 7", "s:1: expect Canvas/Panel/Slider Slider.value 7: Slider.value is '0'"},
                   Case{"tap Canvas/Nothing", "no active object Canvas/Nothing"},
                   Case{"expect-log never said", "no log line contains 'never said'"},
                   Case{"wait soon", "usage: wait SECONDS"},
                   Case{"date 2027-02-30", "usage: date YYYY-MM-DD"}}) {
        driver::StepResult r = d.Run(c.script, "s");
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    }
}

// Numbers no verb can use (not finite, or more than a frame count or a
// screen holds) fail their line before any frame runs.
TEST_F(DriverTest, NumbersOutOfRangeFailTheLineAndRunNoFrame) {
    LoadScene("Demo");
    driver::ScriptDriver d;
    struct Case {
        const char* line;
        const char* message;
    };
    // The two upper limits agree: 86400 seconds at 60 frames a second is 5184000 frames.
    for (Case c : {Case{"wait 1e10", "usage: wait SECONDS (0 to 86400)"}, Case{"wait inf", "usage: wait"},
                   Case{"wait nan", "usage: wait"}, Case{"wait -1", "usage: wait"},
                   Case{"frames 999999999", "usage: frames N (0 to 5184000)"},
                   Case{"stick nan 0 1", "usage: stick"}, Case{"stick 0 2 1", "usage: stick"},
                   Case{"stick 0 1 1e10", "usage: stick"},
                   Case{"drag Canvas/Panel 1e30 0 1", "usage: drag"},
                   Case{"drag Canvas/Panel 10 0 inf", "usage: drag"},
                   Case{"tap-at inf 0", "usage: tap-at"}}) {
        const std::int64_t frame = Time::frameCount();
        driver::StepResult r = d.Execute(c.line);
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << c.line << ": " << r.message;
        EXPECT_EQ(Time::frameCount(), frame) << c.line;
    }
    // Values on the edge of the stick's range still pass, and 86400e-4 shows that exponents are
    // read: it waits 8.64 seconds.
    ASSERT_TRUE(d.Execute("stick 1 -1 0.1").ok);
    ASSERT_TRUE(d.Execute("wait 86400e-4").ok);
}

TEST_F(DriverTest, AFrameLimitCapsWhatTheVerbsRun) {
    LoadScene("Demo");
    driver::ScriptDriver d;
    d.LimitFrames(5);
    const std::int64_t frame = Time::frameCount();
    // The wait alone would run 600 frames. It uses up the limit of 5, and the verbs after it still
    // succeed without running more.
    ASSERT_TRUE(d.Run("wait 10\nframes 3\ntap Canvas/Panel/Button\n").ok);
    EXPECT_EQ(Time::frameCount() - frame, 5);
}

TEST_F(DriverTest, DragMovesThePointerOverTime) {
    LoadScene("Demo");
    driver::ScriptDriver d;
    ASSERT_TRUE(d.Execute("frames 1").ok);
    double before = Time::timeAsDouble();
    ASSERT_TRUE(d.Execute("drag Canvas/Panel 300 0 0.5").ok);
    // The half second of movement is 30 frames, and the drag takes two frames more, 32 in all.
    EXPECT_NEAR(Time::timeAsDouble() - before, 0.5 + 2.0 / 60.0, 1e-3);
}

}  // namespace
