// The showcase scene drawn the way the game draws every frame: engine
// frames, then the scene renderer with the canvases on an offscreen GLES 3
// context, compared with its reference picture. Regenerate the picture
// after an intended change of the look:
//   build/bin/broadside --scene Showcase --size 640x360 --after 2.5 --screenshot tests/app/golden/showcase_640x360.png
// and look at it before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/Components.h"
#include "app/demo/DemoBehaviours.h"
#include "app/demo/DemoFleet.h"
#include "app/demo/DemoShell.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/image/PngFile.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/components/SceneRenderer.h"
#include "engine/ui/render/UiRenderer.h"
#include "OffscreenGameFixture.h"

namespace {

constexpr const char* kGolden = BROADSIDE_SOURCE_DIR "/tests/app/golden/showcase_640x360.png";

class ShowcaseSceneTest : public OffscreenGameFixture {
protected:
    void SetUp() override {
        OffscreenGameFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ui_ = std::make_unique<engine::UiRenderer>(renderer_);
        scene_ = std::make_unique<engine::SceneRenderer>(renderer_);
        scene_->drawUi = [this](engine::Renderer&, bool behindWorld) {
            ui_->Draw(*engine::SceneManager::ActiveScene(), behindWorld);
        };
    }

    void PlayFor(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Engine::Frame(kFrame);
    }
    void Draw() { scene_->Draw(*engine::SceneManager::ActiveScene(), kWidth, kHeight, engine::Time::time()); }

    std::unique_ptr<engine::UiRenderer> ui_;
    std::unique_ptr<engine::SceneRenderer> scene_;
};


TEST_F(ShowcaseSceneTest, MatchesItsReferencePicture) {
    LoadScene("Showcase");
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Showcase");
    PlayFor(2.5f);
    Draw();
    EXPECT_LE(scene_->Stats().drawCalls, 40);
    engine::ImageRgba actual;
    ASSERT_TRUE(window_->ReadPixels(actual));
    engine::ImageRgba expected;
    ASSERT_TRUE(engine::PngFile::Read(kGolden, expected)) << "missing reference " << kGolden;
    ASSERT_EQ(expected.width, actual.width);
    ASSERT_EQ(expected.height, actual.height);
    double total = 0.0;
    std::size_t far = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int d = std::abs(static_cast<int>(actual.pixels[i + c]) - static_cast<int>(expected.pixels[i + c]));
            total += d;
            worst = std::max(worst, d);
        }
        far += worst > 40 ? 1 : 0;
    }
    const double pixels = static_cast<double>(actual.pixels.size() / 4);
    const double meanDifference = total / (pixels * 3.0);
    const double farFraction = static_cast<double>(far) / pixels;
    if (meanDifference > 1.5 || farFraction > 0.005) engine::PngFile::Write("showcase_scene_actual.png", actual);
    EXPECT_LE(meanDifference, 1.5) << "see showcase_scene_actual.png in the build folder";
    EXPECT_LE(farFraction, 0.005) << "see showcase_scene_actual.png in the build folder";
}

// A crowded sea still batches: copies of the same ships and shells share
// their meshes' draw calls, whatever their colours.
TEST_F(ShowcaseSceneTest, HundredShipsAndFourHundredShellsStayWithinFortyDrawCalls) {
    engine::Scene& scene = LoadScene("Showcase");
    std::vector<demo::DemoShell*> shells;
    std::vector<demo::DemoMover*> ships;
    for (engine::Transform* root : scene.Roots()) {
        root->Owner().GetComponentsInChildren(shells);
        root->Owner().GetComponentsInChildren(ships);
    }
    auto* fleet = scene.FindComponent<demo::DemoFleet>();
    ASSERT_NE(fleet, nullptr);
    const demo::DemoFleet::Made made = fleet->Spawn(100 - static_cast<int>(ships.size()), 400 - static_cast<int>(shells.size()));
    EXPECT_EQ(made.ships + static_cast<int>(ships.size()), 100);
    EXPECT_EQ(made.shells + static_cast<int>(shells.size()), 400);
    PlayFor(2.0f);
    Draw();
    EXPECT_LE(scene_->Stats().drawCalls, 40);
    // Those out of the camera's view are counted but not drawn.
    EXPECT_GT(scene_->Stats().instances + scene_->Stats().culledInstances, 100 * 8);
}

}  // namespace
