// Frames in flight on a real offscreen GLES 3 context: the pacer never lets
// more than its limit queue up, and loses track of none.
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/FramePacer.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

class FramePacerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WindowSettings settings;
        settings.width = 64;
        settings.height = 64;
        settings.offscreen = true;
        settings.vsync = false;
        window_ = SdlWindow::Open(settings).release();
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        if (window_ == nullptr) GTEST_SKIP() << "no GLES 3.0 context could be created (see the log); GL tests skipped";
    }
    // A frame's worth of GPU work, shown.
    static void DrawFrame() {
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        window_->Swap();
    }

    static SdlWindow* window_;
};

SdlWindow* FramePacerTest::window_ = nullptr;

TEST_F(FramePacerTest, NeverLetsMoreThanItsLimitQueue) {
    for (const int limit : {1, 2, 3}) {
        FramePacer pacer(limit);
        int most = 0;
        for (int frame = 0; frame < 10; ++frame) {
            pacer.WaitForRoom();
            EXPECT_LT(pacer.InFlight(), limit) << "limit " << limit;
            DrawFrame();
            pacer.Queued();
            most = std::max(most, pacer.InFlight());
        }
        EXPECT_EQ(most, limit);
    }
}

TEST_F(FramePacerTest, LimitIsClampedAndALostContextForgetsItsFences) {
    EXPECT_EQ(FramePacer(0).Limit(), 1);
    EXPECT_EQ(FramePacer(99).Limit(), FramePacer::kMaxFramesInFlight);
    FramePacer pacer(3);
    DrawFrame();
    pacer.Queued();
    DrawFrame();
    pacer.Queued();
    EXPECT_EQ(pacer.InFlight(), 2);
    pacer.Forget();
    EXPECT_EQ(pacer.InFlight(), 0);
    pacer.WaitForRoom();
    glFinish();
}

// Drawn without asking, the oldest fence is let go, never lost track of.
TEST_F(FramePacerTest, QueuedBeyondTheMostKeepsCounting) {
    FramePacer pacer(2);
    for (int frame = 0; frame < FramePacer::kMaxFramesInFlight + 3; ++frame) {
        DrawFrame();
        pacer.Queued();
    }
    EXPECT_EQ(pacer.InFlight(), FramePacer::kMaxFramesInFlight);
    glFinish();
    pacer.WaitForRoom();
    EXPECT_LT(pacer.InFlight(), 2);
}

}  // namespace
}  // namespace engine
