// SHARE on the result screen, played through the game's own frame loop on
// an offscreen window: the desktop saves the frame the player sees as a
// PNG in the data folder, a note on the result screen names the file, and a
// second share never overwrites the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "app/Components.h"
#include "app/FrameLoop.h"
#include "engine/core/Device.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Input.h"
#include "engine/platform/image/FrameGrab.h"
#include "engine/platform/image/PngFile.h"
#include "engine/platform/sdl/DesktopDeviceServices.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/data/SaveDefaults.h"
#include "game/data/SaveRepair.h"
#include "game/screens/GameUIManger.h"
#include "OffscreenGameFixture.h"

namespace {


class ShareResultTest : public OffscreenGameFixture {
protected:
    void SetUp() override {
        OffscreenGameFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        loop_ = std::make_unique<app::FrameLoop>(*window_, renderer_);
        engine::Device::SetServices(&device_);
        engine::DeviceClock::OverrideDate(2027, 5, 4);
        SaveRepair::WriteSave(SaveDefaults::FilePath(), SaveDefaults::Content);
    }
    void TearDown() override {
        engine::Device::SetServices(nullptr);
        engine::FrameGrab::Clear();
        engine::DeviceClock::ClearOverride();
        loop_.reset();
        EngineFixture::TearDown();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) loop_->Tick(kFrame);
    }
    std::set<std::string> Pictures() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".png") names.insert(name);
        }
        return names;
    }
    static std::string NoteText(GameUIManger& hud) {
        engine::SceneObject* note = hud.shareNote ? &hud.shareNote->GetSceneObject() : nullptr;
        if (!note || !note->ActiveInHierarchy()) return "<hidden>";
        return hud.shareNote->label ? hud.shareNote->label->text : "<no label>";
    }

    std::unique_ptr<app::FrameLoop> loop_;
    engine::DesktopDeviceServices device_;
};


TEST_F(ShareResultTest, SavesTheResultScreenAsAPictureInTheDataFolderAndNamesIt) {
    LoadScene("GameLevel_00");
    Ticks(10);
    GameUIManger* hud = GameUIManger::Instance.Get();
    ASSERT_NE(hud, nullptr);
    hud->ShowGameGoldNumber(70);
    hud->ShowResultUI();
    Ticks(5);
    ASSERT_TRUE(Pictures().empty());

    hud->evaluateButton->Press();
    EXPECT_TRUE(log.Contains("分享按钮被点击！"));
    EXPECT_EQ(NoteText(*hud), "<hidden>") << "the note comes after the picture, not in it";
    Ticks(1);
    const std::set<std::string> first = Pictures();
    ASSERT_EQ(first.size(), 1u);
    const std::string name = *first.begin();
    EXPECT_EQ(name.rfind("broadside-result-20270504-", 0), 0u) << name;
    EXPECT_EQ(NoteText(*hud), "Picture saved: " + name);

    // The picture is the whole frame with the result screen: the banner
    // behind BATTLE OVER runs across its top.
    engine::ImageRgba picture;
    ASSERT_TRUE(engine::PngFile::Read(data.File(name), picture));
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    for (int x : {5, kWidth / 2, kWidth - 5}) {
        const std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(3) * kWidth + static_cast<std::size_t>(x)) * 4];
        EXPECT_NEAR(p[0], 8, 12) << x;
        EXPECT_NEAR(p[1], 23, 12) << x;
        EXPECT_NEAR(p[2], 51, 12) << x;
    }

    // Again within the same second: a second file.
    hud->evaluateButton->Press();
    Ticks(1);
    EXPECT_EQ(Pictures().size(), 2u);
    EXPECT_NE(NoteText(*hud), "Picture saved: " + name);
    // The note goes after a few seconds (played without drawing them).
    for (int i = 0; i < 60 * 5; ++i) engine::Engine::Frame(kFrame);
    EXPECT_EQ(NoteText(*hud), "<hidden>");
}

}  // namespace
