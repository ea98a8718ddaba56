// The game's own content drawn into one offscreen 640x360 window shared by a
// suite's tests, with every component registered and a renderer made for
// each test; a machine that cannot make the GL context skips them.
#pragma once

#include <gtest/gtest.h>

#include "app/Components.h"
#include "engine/core/Input.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Resources.h"
#include "support/EngineFixture.h"

class OffscreenGameFixture : public testing_support::EngineFixture {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;
    // The program's fixed frame time for screenshots.
    static constexpr float kFrame = 1.0f / 60.0f;

    static void SetUpTestSuite() {
        engine::WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.offscreen = true;
        settings.vsync = false;
        settings.resizable = false;
        window_ = engine::SdlWindow::Open(settings).release();
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        if (window_ == nullptr) GTEST_SKIP() << "no GLES 3.0 context could be created (see the log); picture tests skipped";
        engine::Resources::SetContentRoot(BROADSIDE_CONTENT_DIR);
        engine::Screen::SetSize(kWidth, kHeight);
        app::RegisterAllComponents();
        ASSERT_TRUE(renderer_.Initialise());
    }

    static inline engine::SdlWindow* window_ = nullptr;
    engine::Renderer renderer_;
};
