// The flowing light: where its sprite sits in the texture, the settings it
// feeds, and showings started by animation events, ended by the game clock,
// restarted and cut short.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "game/effects/EffectsComponents.h"
#include "game/effects/WalkLightControl.h"
#include "support/EngineFixture.h"

namespace {

class WalkLightControlTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUiComponents();
        RegisterEffectsComponents();
    }

    // A button with the light, and an animator whose event at 0.1 s calls
    // OnWaitAnim with `end` (none when `events` is empty).
    engine::Scene& LoadButton(const std::string& image, const std::string& light, const std::string& events = "") {
        // Without events no animator is added, so a showing starts only if the test calls
        // OnWaitAnim itself.
        std::string animator = events.empty() ? "" : "<Animator length=\"10\" events=\"" + events + "\"/>";
        WriteScene("S", "<Object name=\"Canvas\"><Canvas/><RectTransform/>\n"
                        "  <Object name=\"Button\"><RectTransform sizeDelta=\"400 120\"/>" + image +
                        "<WalkLightControl shader=\"UI/Shaders/Flowlight\" " + light + "/>" + animator +
                        "</Object>\n</Object>\n");
        engine::Scene& s = LoadScene("S");
        // Both pointers belong to the scene loaded last. A test that loads a button in a loop must
        // not keep the ones from an earlier round.
        light_ = s.Find("Canvas/Button")->GetComponent<WalkLightControl>();
        image_ = s.Find("Canvas/Button")->GetComponent<engine::Image>();
        return s;
    }
    // The null check comes first because an image without a material and a light that has not made
    // its own yet would otherwise compare equal.
    bool Showing() const { return image_->material != nullptr && image_->material == light_->imageMat; }

    // Plays frames and gives, for each, whether the light was on the image
    // when the frame ended (what that frame draws) and the clock.
    struct FrameState {
        float clock;
        bool showing;
    };
    // The state is taken after each frame has run, together with the clock of that same frame, so
    // the two can be compared directly.
    std::vector<FrameState> Play(int frames) {
        std::vector<FrameState> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            out.push_back({engine::Time::time(), Showing()});
        }
        return out;
    }

    WalkLightControl* light_ = nullptr;
    engine::Image* image_ = nullptr;
};

struct RateCase {
    const char* name;
    const char* image;
    bool copyAtlas;  // the game's atlas file in the content folder
    float widthRate, heightRate, xOffsetRate, yOffsetRate;
};

TEST_F(WalkLightControlTest, RatesDescribeTheSpriteInsideItsTexture) {
    // Rates are the sprite's size and offset over the texture's: a rectangle at 256 with width 256
    // in 512 gives 0.5 for both. The upper left quarter gives 128 / 512 = 0.25 and 64 / 128 = 0.5.
    // Where no texture size can be found, the whole texture is assumed: 1, 1, 0, 0.
    const RateCase cases[] = {
        {"whole texture", R"(<Image sprite="UI/Face" textureSize="256 128"/>)", false, 1, 1, 0, 0},
        {"right half of a 512 atlas", R"(<Image sprite="UI/A" spriteRect="256 0 256 128" textureSize="512 128"/>)", false, 0.5f, 1, 0.5f, 0},
        {"upper left quarter", R"(<Image sprite="UI/A" spriteRect="0 64 128 64" textureSize="512 128"/>)", false, 0.25f, 0.5f, 0, 0.5f},
        {"size read from the file", R"(<Image sprite="UI/ButtonAtlas" spriteRect="256 0 256 88"/>)", true, 0.5f, 1, 0.5f, 0},
        {"missing file", R"(<Image sprite="UI/Nowhere" spriteRect="256 0 256 128"/>)", false, 1, 1, 0, 0},
        {"a panel", R"(<Image color="1 0 0 1"/>)", false, 1, 1, 0, 0},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.copyAtlas) {
            // The sprite in this case gives no texture size, so the file has to be in the
            // fixture's content folder before the scene is loaded.
            std::filesystem::create_directories(content.Path() + "/UI");
            std::filesystem::copy_file(BROADSIDE_SOURCE_DIR "/content/UI/ButtonAtlas.png", content.Path() + "/UI/ButtonAtlas.png",
                                       std::filesystem::copy_options::overwrite_existing);
        }
        LoadButton(c.image, "");
        EXPECT_FLOAT_EQ(light_->widthRate, c.widthRate);
        EXPECT_FLOAT_EQ(light_->heightRate, c.heightRate);
        EXPECT_FLOAT_EQ(light_->xOffsetRate, c.xOffsetRate);
        EXPECT_FLOAT_EQ(light_->yOffsetRate, c.yOffsetRate);
        EXPECT_FALSE(image_->material) << "the image draws normally until a showing";
    }
    EXPECT_TRUE(log.Contains("UI texture not found: UI/Nowhere"));
}

TEST_F(WalkLightControlTest, FeedsTheTwelvePropertiesInOrderWithTheSettingsClamped) {
    struct Case {
        // Skew is held between 0 and 1 and length between 0 and 0.5. The first row leaves one
        // range above and the other below, the second does the reverse, and the third must pass
        // unchanged.
        float skew, length, fedSkew, fedLength;
    } cases[] = {{3, -1, 1, 0}, {-0.5f, 0.7f, 0, 0.5f}, {0.4f, 0.25f, 0.4f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skew);
        LoadButton(R"(<Image sprite="UI/A" spriteRect="256 0 256 128" textureSize="512 128"/>)",
                   "skewRadio=\"" + std::to_string(c.skew) + "\" length=\"" + std::to_string(c.length) + "\"");
        // After several frames the clock is no longer at its start, so the check of _MoveTime
        // cannot pass on a value fed only once.
        Frames(3);
        EXPECT_FLOAT_EQ(light_->skewRadio, c.fedSkew) << "the clamped value is stored";
        EXPECT_FLOAT_EQ(light_->length, c.fedLength);
        const engine::Material& m = *light_->imageMat;
        std::vector<std::string> names;
        // Every material has its main colour; the light's properties follow it.
        for (const auto& p : m.Properties()) {
            // The main colour is left out by name, and the rest is compared as an ordered list, so
            // a property added, dropped or moved fails.
            if (p.name != engine::Material::kColour) names.push_back(p.name);
        }
        EXPECT_EQ(names, (std::vector<std::string>{"_FlowlightColor", "_Power", "_MoveSpeed", "_LargeWidth", "_LittleWidth",
                                                   "_SkewRadio", "_Lengthlitandlar", "_MoveTime", "_WidthRate", "_HeightRate",
                                                   "_XOffset", "_YOffset"}));
        EXPECT_EQ(m.ShaderName(), "UI/Shaders/Flowlight");
        EXPECT_FLOAT_EQ(m.GetFloat("_SkewRadio"), c.fedSkew);
        EXPECT_FLOAT_EQ(m.GetFloat("_Lengthlitandlar"), c.fedLength);
        EXPECT_FLOAT_EQ(m.GetFloat("_MoveTime"), engine::Time::time()) << "idle, the clock is fed every frame";
        EXPECT_FLOAT_EQ(m.GetFloat("_XOffset"), 0.5f);
        EXPECT_FLOAT_EQ(m.GetFloat("_Power"), 0.55f);
        EXPECT_EQ(m.GetColour("_FlowlightColor"), glm::vec4(1, 0.92156863f, 0.015686275f, 1));
    }
}

const char* kAtlasImage = R"(<Image sprite="UI/A" spriteRect="256 0 256 128" textureSize="512 128"/>)";

TEST_F(WalkLightControlTest, AShowingLastsUntilTheClockReachesItsEnd) {
    struct Case {
        const char* name;
        const char* end;
        int framesShown;  // -1: while the clock is below the end
    } cases[] = {
        {"end ahead of the clock", "0.5", -1},
        {"end already behind the clock", "0.05", 1},
        {"end at zero", "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The animator calls OnWaitAnim at 0.1 s with the case's end. An end of 0.05 has therefore
        // already passed when the showing starts.
        LoadButton(kAtlasImage, "", std::string("0.1:WalkLightControl.OnWaitAnim(") + c.end + ")");
        // Fifty frames make one second, well beyond the latest end of 0.5.
        std::vector<FrameState> frames = Play(50);
        int shown = 0;
        // The size stands for "never shown", which the ASSERT_LT below relies on.
        std::size_t first = frames.size();
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (!frames[i].showing) continue;
            ++shown;
            first = std::min(first, i);
        }
        // An end already passed still gives one frame of light, while an end of 0 gives none.
        if (c.framesShown >= 0) {
            EXPECT_EQ(shown, c.framesShown);
            continue;
        }
        ASSERT_LT(first, frames.size());
        // From the first lit frame on, the light must be on exactly while the clock is below 0.5.
        // This catches a gap in the middle as well as an end that comes late.
        for (std::size_t i = first + 1; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].showing, frames[i].clock < 0.5f) << "at " << frames[i].clock;
        }
        // From 0.1 to 0.5 there are about twenty frames of 0.02 s, so the bound leaves some slack
        // for where the event falls.
        EXPECT_GT(shown, 15);
    }
}

TEST_F(WalkLightControlTest, OnWaitAnimDuringAShowingRestartsItWithTheNewEnd) {
    // The second event comes at 0.2, before the first showing ends at 0.3. Between 0.3 and 0.6 the
    // light must stay on, so the earlier end may not cut the new showing short.
    LoadButton(kAtlasImage, "", "0.1:WalkLightControl.OnWaitAnim(0.3);0.2:WalkLightControl.OnWaitAnim(0.6)");
    for (const FrameState& f : Play(40)) {
        // Frames close to the event at 0.1 are passed over, as the light may not be on yet there.
        if (f.clock > 0.12f) {
            EXPECT_EQ(f.showing, f.clock < 0.6f) << "at " << f.clock;
        }
    }
    EXPECT_FLOAT_EQ(light_->endMoveTime, 0.6f);
}

TEST_F(WalkLightControlTest, DisablingDuringAShowingTakesTheLightOffAtOnce) {
    // An end of 5 lies far beyond the frames played here, so the clock cannot be what takes the
    // light off.
    LoadButton(kAtlasImage, "", "0.1:WalkLightControl.OnWaitAnim(5)");
    Frames(10);
    ASSERT_TRUE(Showing());
    light_->SetEnabled(false);
    // No frame runs between the switch and this check, so the image must be cleared by the
    // disabling itself and not by a later update.
    EXPECT_FALSE(image_->material);
    light_->SetEnabled(true);
    Frames(5);
    EXPECT_FALSE(image_->material) << "the showing ended with the disabling";

    // Switching the object off ends it the same way.
    light_->OnWaitAnim(5);
    ASSERT_TRUE(Showing());
    light_->GetSceneObject().SetActive(false);
    EXPECT_FALSE(image_->material);
}

TEST_F(WalkLightControlTest, WithoutAnImageItLogsAndShowsNothing) {
    // Label has a text but no image, so there is nothing that could carry the light's material.
    WriteScene("S", R"(<Object name="Canvas"><Canvas/><RectTransform/>
  <Object name="Label"><RectTransform/><Text text="x"/><WalkLightControl/></Object></Object>
)");
    engine::Scene& s = LoadScene("S");
    auto* light = s.Find("Canvas/Label")->GetComponent<WalkLightControl>();
    // Asks for a showing before any frame has run. The call has to cope without an image, and no
    // material may be made for it afterwards.
    light->OnWaitAnim(1);
    Frames(3);
    EXPECT_FALSE(light->imageMat);
    EXPECT_TRUE(log.Contains("WalkLightControl on Label needs an image"));
}

}  // namespace
