// UI sprites on an offscreen GLES 3 context: the texels of the sprite's
// rectangle and no others, a missing texture drawn as its panel, an image
// with a material in a run of its own in draw order; sprite UVs; gizmo
// lines in front of the camera.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/platform/image/PngFile.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/Renderer.h"
#include "engine/render/components/Gizmos.h"
#include "engine/render/components/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/Text.h"
#include "engine/ui/render/SpriteTextures.h"
#include "engine/ui/render/UiRenderer.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// The window has the 16:9 shape of the 1920 x 1080 reference, so a canvas is drawn at 1/6 scale.
// Sample points are given as fractions of these two sizes and move along if they change.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

// Paints everything it draws magenta, whatever the texture.
const char* kMagentaVs = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform vec2 u_screenSize;
void main() {
  vec2 ndc = a_position / u_screenSize * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";
const char* kMagentaFs = R"(#version 300 es
precision mediump float;
uniform float _Strength;
out vec4 o_colour;
void main() { o_colour = vec4(_Strength, 0.0, _Strength, 1.0); }
)";

// One window, and with it one GL context, serves the whole suite, while renderer, UI renderer and
// content are new for each test. ui_ is declared after renderer_ and so destroyed before it, which
// matters because it is built on that renderer; keep the order.
class UiSpriteTest : public testing_support::EngineFixture {
protected:
    static void SetUpTestSuite() {
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.offscreen = true;
        settings.vsync = false;
        settings.resizable = false;
        // release() hands ownership to the raw static pointer, and TearDownTestSuite deletes it.
        // If no window could be opened the pointer is null, which SetUp checks for and delete
        // accepts.
        window_ = SdlWindow::Open(settings).release();
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        // Skipping in SetUp also keeps the test body from running, so no test in the suite needs
        // its own check for a null window.
        if (!window_) GTEST_SKIP() << "no GLES 3.0 context could be created (see the log); GL tests skipped";
        ASSERT_TRUE(renderer_.Initialise());
        Screen::SetSize(kWidth, kHeight);
        RegisterUiComponents();
        std::filesystem::create_directories(content.Path() + "/Fonts");
        // Text needs real fonts in the test's content directory, so they are copied from the
        // system. The copy throws if a font is not installed there, and the test then fails in
        // SetUp.
        for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
            std::filesystem::copy_file(std::string("/usr/share/fonts/truetype/dejavu/") + f, content.Path() + "/Fonts/" + f);
        }
        // 4 x 2 texels: the left half red, the right half blue.
        ImageRgba png{4, 2, {}};
        // Both rows are the same, so the picture can tell left from right but not top from bottom.
        // The vertical direction is covered by the UV test further down.
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                std::uint8_t red = x < 2 ? 255 : 0;
                png.pixels.insert(png.pixels.end(), {red, 0, static_cast<std::uint8_t>(255 - red), 255});
            }
        }
        std::filesystem::create_directories(content.Path() + "/UI");
        // Written as a file so that sprites take the ordinary loading path; scenes name it
        // "UI/Halves", without the extension.
        ASSERT_TRUE(PngFile::Write(content.Path() + "/UI/Halves.png", png));
        ui_ = std::make_unique<UiRenderer>(renderer_);
        box_ = renderer_.AddMesh(MeshFactory::Box({1.0f, 1.0f, 1.0f}, PackRgba(255, 255, 255, 255)));
    }

    // Draws a frame of the scene's canvases as the program does (the pass
    // behind the world, then the front one, over a mesh) and reads the
    // colour at a point of the UI's own coordinates (bottom-left origin).
    glm::u8vec4 DrawAndSample(Scene& scene, int x, int y) {
        renderer_.BeginFrame(kWidth, kHeight, 0);
        ui_->Draw(scene, true);
        renderer_.EndFrame();
        // The second BeginFrame must not clear the colour, or it would wipe out what the pass
        // behind the world has just drawn.
        renderer_.SetClearColour(false);
        renderer_.BeginFrame(kWidth, kHeight, 0);
        renderer_.DrawMesh(box_, Material("Lit"), glm::mat4(1.0f));
        ui_->Draw(scene);
        renderer_.EndFrame();
        // Tests call this function several times on one renderer, so clearing is turned on again
        // for the next call's first pass; otherwise the old picture would show through.
        renderer_.SetClearColour(true);
        ImageRgba image;
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(window_->ReadPixels(image));
        // The image's rows run from the top while y counts from the bottom, so the row is flipped.
        // For x = 40 and y = 90 the row is 179 - 90 = 89, and the index is (89 * 320 + 40) * 4 =
        // 114080.
        std::size_t i = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
    }

    static SdlWindow* window_;
    Renderer renderer_;
    std::unique_ptr<UiRenderer> ui_;
    MeshId box_ = 0;
};

SdlWindow* UiSpriteTest::window_ = nullptr;

// An image over the left half of the screen, on a black backdrop.
std::string ImageScene(const std::string& image, const std::string& over = "") {
    // Later siblings are drawn over earlier ones: Back first, then Pic, then whatever is passed in
    // "over". Pic covers x 0 to 160 of the 320 pixels; "image" is inserted as its component.
    return R"(<Object name="Canvas"><Canvas/><RectTransform/>
  <Object name="Back"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><Image color="0 0 0 1"/></Object>
  <Object name="Pic"><RectTransform anchorMin="0 0" anchorMax="0.5 1" sizeDelta="0 0"/>)" + image + R"(</Object>)" + over + R"(
</Object>
)";
}

TEST_F(UiSpriteTest, SpriteShowsOnlyTheTexelsOfItsRectangle) {
    struct Case {
        const char* name;
        const char* image;
        glm::u8vec4 left, right;  // colours at a quarter and three quarters across the image
    } cases[] = {
        {"whole texture", R"(<Image sprite="UI/Halves"/>)", {255, 0, 0, 255}, {0, 0, 255, 255}},
        {"right half", R"(<Image sprite="UI/Halves" spriteRect="2 0 2 2"/>)", {0, 0, 255, 255}, {0, 0, 255, 255}},
        {"left half, tinted", R"(<Image sprite="UI/Halves" spriteRect="0 0 2 2" color="0.5 1 1 1"/>)", {128, 0, 0, 255}, {128, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteScene("S", ImageScene(c.image));
        Scene& s = LoadScene("S");
        // Pic is 160 pixels wide, so its quarter points are x = 40 and x = 120. Both are well
        // inside one half of the texture, away from the seam where filtering could mix red and
        // blue.
        glm::u8vec4 left = DrawAndSample(s, kWidth / 8, kHeight / 2);
        glm::u8vec4 right = DrawAndSample(s, kWidth * 3 / 8, kHeight / 2);
        // Compares red, green and blue and leaves alpha out. The tolerance of 2 takes up rounding,
        // as in 0.5 * 255 = 127.5 for the tinted case.
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(left[k], c.left[k], 2) << "channel " << k;
            EXPECT_NEAR(right[k], c.right[k], 2) << "channel " << k;
        }
    }
}

TEST_F(UiSpriteTest, FadingTextTakesItsOutlineAlong) {
    // On a white backdrop green is 255 everywhere, while the red letters and the black outline
    // have none. The lowest green in the window therefore measures the strongest mark the label
    // leaves, wherever the glyphs fall.
    WriteScene("S", R"(<Object name="Canvas"><Canvas/><RectTransform/>
  <Object name="Back"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><Image color="1 1 1 1"/></Object>
  <Object name="Label"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>
    <Text text="HIT" fontSize="300" bold="true" alignment="4" outline="true" outlineColor="0 0 0 1" color="1 0 0 1"/></Object>
</Object>
)");
    Scene& s = LoadScene("S");
    auto* label = s.Find("Canvas/Label")->GetComponent<Text>();
    struct Case {
        float alpha;
        int darkest;  // the least green any pixel may keep
    };
    // A negative limit selects the opposite check, that the outline is plainly visible. At alpha
    // 0.05 one layer leaves 255 * 0.95 = 242 of the green and three on top of one another about
    // 219, so 215 allows some overlap but no outline at full strength.
    for (const Case& c : {Case{1.0f, -1}, Case{0.05f, 215}}) {
        SCOPED_TRACE(c.alpha);
        // The label's own alpha is lowered and outlineColor keeps its alpha of 1, so the outline
        // can fade only if the drawing multiplies the two.
        label->color.a = c.alpha;
        // Called for the drawing alone; the sampled colour is ignored and the whole window is read
        // back below.
        DrawAndSample(s, 0, 0);
        ImageRgba image;
        ASSERT_TRUE(window_->ReadPixels(image));
        int leastGreen = 255;
        for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) leastGreen = std::min<int>(leastGreen, image.pixels[i + 1]);
        if (c.darkest < 0) {
            EXPECT_LT(leastGreen, 40) << "the outline shows round opaque text";
        } else {
            EXPECT_GE(leastGreen, c.darkest) << "a faded label leaves no dark outline behind";
        }
    }
}

TEST_F(UiSpriteTest, MissingTextureIsLoggedOnceAndDrawnAsItsPanel) {
    WriteScene("S", ImageScene(R"(<Image sprite="UI/Nowhere" color="0 1 0 1"/>)"));
    Scene& s = LoadScene("S");
    // Three frames, each with two UI passes, and yet one log line: the failed lookup has to be
    // remembered, or a missing file would fill the log.
    for (int frame = 0; frame < 3; ++frame) {
        glm::u8vec4 c = DrawAndSample(s, kWidth / 4, kHeight / 2);
        // Without a texture the rectangle is filled with the image's own colour, so the comparison
        // can be exact.
        EXPECT_EQ(c, glm::u8vec4(0, 255, 0, 255));
    }
    EXPECT_EQ(log.Count("UI texture not found: UI/Nowhere"), 1);
}

TEST_F(UiSpriteTest, MaterialImageDrawsInItsOwnRunAndKeepsItsPlaceInDrawOrder) {
    // A grey panel drawn after the picture covers its right half.
    WriteScene("S", ImageScene(R"(<Image sprite="UI/Halves"/>)",
                               R"(<Object name="Cover"><RectTransform anchorMin="0.25 0" anchorMax="1 1" sizeDelta="0 0"/><Image color="0.5 0.5 0.5 1"/></Object>)"));
    Scene& s = LoadScene("S");
    // The shader sources are written before the first draw, which is when the name "UI/Magenta" is
    // first looked up.
    content.Write("UI/Magenta.vert", kMagentaVs);
    content.Write("UI/Magenta.frag", kMagentaFs);
    auto* image = s.Find("Canvas/Pic")->GetComponent<Image>();
    image->material = std::make_shared<Material>("UI/Magenta");
    // The fragment shader writes _Strength into red and blue. Seeing full magenta therefore proves
    // that the material's value reached the shader, as well as that the shader ran.
    image->material->SetFloat("_Strength", 1.0f);

    // The first frame meets the shader and draws the sprite plain; the shader
    // is built before the next frame's meshes.
    EXPECT_EQ(DrawAndSample(s, kWidth / 16, kHeight / 2), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(DrawAndSample(s, kWidth / 16, kHeight / 2), glm::u8vec4(255, 0, 255, 255));
    // Cover starts at x = 80 and Pic ends at 160, so x = 120 lies in both. Grey there means that
    // splitting the picture into its own run did not lift it above a later sibling.
    EXPECT_EQ(DrawAndSample(s, kWidth * 3 / 8, kHeight / 2), glm::u8vec4(128, 128, 128, 255));
    const auto& runs = ui_->LastRuns();
    // Backdrop, picture and cover give one run each. The two plain panels share texture and
    // material but may not be merged, since the picture is drawn between them.
    ASSERT_EQ(runs.size(), 3u);
    // Images without a sprite are drawn with the font texture, which lets panels and text share a
    // run.
    EXPECT_EQ(runs[0].texture, ui_->FontTexture());
    EXPECT_EQ(runs[1].material, image->material.get());
    EXPECT_NE(runs[1].texture, ui_->FontTexture());
    // Two triangles of three vertices: the run holds the picture's quad and nothing else.
    EXPECT_EQ(runs[1].count, 6u);
    EXPECT_EQ(runs[2].texture, ui_->FontTexture());
    EXPECT_EQ(runs[2].material, nullptr);

    // Taken off, the sprite draws plain again and joins no material run.
    image->material = nullptr;
    EXPECT_EQ(DrawAndSample(s, kWidth / 16, kHeight / 2), glm::u8vec4(255, 0, 0, 255));
    // The sprite still has a run to itself because its texture differs from the panels'; the
    // material is what has gone.
    EXPECT_EQ(ui_->LastRuns()[1].material, nullptr);

    // A shader that cannot be found: logged once, the sprite drawn plain.
    image->material = std::make_shared<Material>("UI/NoSuchShader");
    EXPECT_EQ(DrawAndSample(s, kWidth / 16, kHeight / 2), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(DrawAndSample(s, kWidth / 16, kHeight / 2), glm::u8vec4(255, 0, 0, 255));
    // The shader is tried on several passes and the failure is logged the first time. The sprite
    // keeps drawing plain, so a bad shader name does not make an image vanish.
    EXPECT_EQ(log.Count("UI shader UI/NoSuchShader could not be built"), 1);
}

// Sprite rectangles count y from the bottom and UVs count it from the top, so v = (height - y -
// rectangle height) / height. For {0, 0, 256, 64} in 512 x 128 that is (128 - 0 - 64) / 128 = 0.5,
// the lower half. A texture size of 0 yields the whole texture instead of a division by zero.
TEST(SpriteUvTest, RectangleInTexelsFromTheBottomBecomesTopDownUvs) {
    struct Case {
        Vec4 rect;
        Vec2 texture;
        UiRect uv;
    } cases[] = {
        {{0, 0, 512, 128}, {512, 128}, {0, 0, 1, 1}},
        {{256, 0, 256, 128}, {512, 128}, {0.5f, 0, 0.5f, 1}},
        {{0, 0, 256, 64}, {512, 128}, {0, 0.5f, 0.5f, 0.5f}},   // bottom left: the lower rows
        {{128, 96, 64, 32}, {512, 128}, {0.25f, 0, 0.125f, 0.25f}},
        {{0, 0, 10, 10}, {0, 0}, {0, 0, 1, 1}},                 // no texture size known
    };
    for (const Case& c : cases) {
        UiRect uv = SpriteTextures::UvOf(c.rect, c.texture);
        EXPECT_FLOAT_EQ(uv.x, c.uv.x);
        EXPECT_FLOAT_EQ(uv.y, c.uv.y);
        EXPECT_FLOAT_EQ(uv.width, c.uv.width);
        EXPECT_FLOAT_EQ(uv.height, c.uv.height);
    }
}

// Gizmos are switched on and collected through static calls, so they are turned off and emptied
// after each test. No window is needed, because the tests look at the vertices and draw nothing.
class GizmoLinesTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        Gizmos::SetEnabled(false);
        Gizmos::Clear();
        EngineFixture::TearDown();
    }
};

// A behaviour that draws one cube or one line, as set.
class Marker : public Behaviour {
public:
    // Passed on unchanged to whichever call "cube" selects, so their meaning depends on it: for a
    // line they are its two ends.
    Vec3 from{0, 0, 0}, to{0, 0, 0};
    bool cube = true;
    void OnDrawGizmos() override {
        if (cube) {
            Gizmos::DrawWireCube(from, to);
        } else {
            Gizmos::DrawLine(from, to);
        }
    }
};

TEST_F(GizmoLinesTest, LinesInFrontOfTheCameraBecomeScreenQuadsAndThoseBehindAreDropped) {
    WriteScene("S", R"(<Object name="Cube"/><Object name="Behind"/><Object name="Across"/>)");
    Scene& s = LoadScene("S");
    auto* cube = s.Find("Cube")->AddComponent<Marker>();
    cube->to = {2, 2, 2};
    auto* behind = s.Find("Behind")->AddComponent<Marker>();
    behind->cube = false;
    // The camera stands at z = -10 and looks towards positive z, so a line at z = -20 lies
    // entirely behind it. The Across line runs from z = 5 to z = -30 and passes the camera, so it
    // has to be cut.
    behind->from = {0, 0, -20};
    behind->to = {1, 0, -20};
    auto* across = s.Find("Across")->AddComponent<Marker>();
    across->cube = false;
    across->from = {1, 1, 5};
    across->to = {1, 1, -30};

    PerspectiveCamera view;
    view.SetViewport(kWidth, kHeight);
    view.LookAt({0, 0, -10}, {0, 0, 0});
    Renderer renderer;
    SceneRenderer sceneRenderer(renderer);
    // The markers are already in the scene, so an empty result comes from the switch and not from
    // a lack of things to draw.
    EXPECT_TRUE(sceneRenderer.BuildGizmoLines(s, view).empty()) << "gizmos are off";

    Gizmos::SetEnabled(true);
    const auto& quads = sceneRenderer.BuildGizmoLines(s, view);
    // A cube has 12 edges and every line becomes a quad of 6 vertices: 72 for the cube, 6 for the
    // cut line and none for the one behind, 78 together.
    ASSERT_EQ(quads.size(), (12u + 1u) * 6u) << "the cube's edges and the cut line";
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const UiVertex& v = quads[i];
        // Checked for the cut line too: projecting a point at or behind the camera without cutting
        // the line first could divide by a depth of zero.
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
        // Relies on the cube's vertices coming first, as its object does in the scene; the indices
        // from 72 on belong to the cut line. Adding an object ahead of the cube would shift this
        // limit.
        if (i >= 72) continue;  // the cut line runs off the screen
        EXPECT_GT(v.x, 0);
        EXPECT_LT(v.x, kWidth);
        EXPECT_GT(v.y, 0);
        EXPECT_LT(v.y, kHeight);
    }
}

}  // namespace
}  // namespace engine
