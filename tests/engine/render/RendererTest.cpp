// The renderer on a real offscreen GLES 3 context: instancing, custom
// shaders with named properties, the UI pass, and the showcase against its
// reference picture.
#include "ShowcaseScene.h"

#include "engine/core/Log.h"
#include "engine/platform/image/PngFile.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace engine {
namespace {

// Regenerate after an intended change of the look:
//   build-render/bin/render_showcase --size 640x360 --time 2.5 --out tests/engine/render/golden/showcase_640x360.png
constexpr const char* kGolden = BROADSIDE_SOURCE_DIR "/tests/engine/render/golden/showcase_640x360.png";
// The reference picture has this size too, and the showcase test demands equal sizes, so a change
// here needs a new picture.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// A mesh shader's vertex stage: the instance's model matrix, no lighting.
constexpr const char* kPlainMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
uniform mat4 u_viewProj;
void main() { gl_Position = u_viewProj * mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0); }
)";

// The window, and with it the GL context, is opened once and shared by the tests of this suite.
// The renderer is a plain member, so each test starts with a new one and no meshes, shaders or
// statistics carry over.
class RendererTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.offscreen = true;
        settings.vsync = false;
        settings.resizable = false;
        // The static raw pointer takes over ownership here and TearDownTestSuite deletes it. It
        // stays null when no window could be opened, which SetUp turns into a skip.
        window_ = SdlWindow::Open(settings).release();
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        if (window_ == nullptr) {
            GTEST_SKIP() << "no GLES 3.0 context could be created (see the log); GL tests skipped";
        }
        // A fatal failure in SetUp keeps the test's body from running, so the tests can count on
        // an initialised renderer.
        ASSERT_TRUE(renderer_.Initialise());
    }

    // Reads the whole frame back on each call and picks one pixel, counted from the top left. In a
    // frame 640 wide, (30, 30) starts at byte (30 * 640 + 30) * 4 = 76920.
    glm::u8vec4 PixelAt(int x, int y) {
        ImageRgba image;
        EXPECT_TRUE(window_->ReadPixels(image));
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                               static_cast<std::size_t>(x)) * 4;
        return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
    }

    PerspectiveCamera Camera() const {
        PerspectiveCamera camera;
        camera.SetViewport(kWidth, kHeight);
        // The camera looks along +z from z = -10, so things at the origin are 10 units away and a
        // larger z lies further back.
        camera.LookAt({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f});
        return camera;
    }

    static SdlWindow* window_;
    Renderer renderer_;
};

SdlWindow* RendererTest::window_ = nullptr;

TEST_F(RendererTest, SameMeshAndMaterialIsOneDrawCall) {
    const MeshId box = renderer_.AddMesh(MeshFactory::Box({1.0f, 1.0f, 1.0f}, PackRgba(255, 255, 255, 255)));
    const MeshId ball = renderer_.AddMesh(MeshFactory::Sphere(0.5f, 4, 6, PackRgba(255, 255, 255, 255)));
    // Id 0 means no mesh; it is drawn on purpose below, so a real mesh must not have it.
    ASSERT_NE(box, 0u);
    Material grey("Lit");
    Material red = grey;
    red.SetColour({1.0f, 0.0f, 0.0f, 1.0f});
    renderer_.BeginFrame(kWidth, kHeight, 0.0f);
    renderer_.SetCamera(Camera());
    // The three kinds are handed over interleaved, yet must come out as three groups: box with
    // grey, box with red, ball with grey. That gives 3 calls for 150 instances.
    for (int i = 0; i < 50; ++i) {
        // Instance colours differ; the batch does not split for them.
        renderer_.DrawMesh(box, grey, glm::translate(glm::mat4(1.0f), {static_cast<float>(i % 10) - 5.0f, 0.0f, 0.0f}),
                           glm::vec4(static_cast<float>(i) / 50.0f, 0.5f, 0.5f, 1.0f));
        renderer_.DrawMesh(box, red, glm::mat4(1.0f));
        renderer_.DrawMesh(ball, grey, glm::mat4(1.0f));
    }
    // The missing mesh must be passed over: it adds no call and no instance to the counts below.
    renderer_.DrawMesh(0, grey, glm::mat4(1.0f));
    renderer_.EndFrame();
    EXPECT_EQ(renderer_.Stats().drawCalls, 3);
    EXPECT_EQ(renderer_.Stats().instances, 150);
    EXPECT_EQ(renderer_.Stats().triangles,
              50 * static_cast<long long>(2 * renderer_.MeshTriangles(box) + renderer_.MeshTriangles(ball)));
}

// What the camera cannot see costs nothing: instances wholly outside its
// view are counted but not drawn; one that reaches into it is drawn.
TEST_F(RendererTest, InstancesOutOfViewAreNotDrawn) {
    const MeshId box = renderer_.AddMesh(MeshFactory::Box({1.0f, 1.0f, 1.0f}, PackRgba(255, 255, 255, 255)));
    const MeshId wide = renderer_.AddMesh(MeshFactory::Box({200.0f, 1.0f, 1.0f}, PackRgba(255, 255, 255, 255)));
    Material lit("Lit");
    struct Case {
        const char* where;
        MeshId mesh;
        glm::vec3 at;
        bool drawn;
    };
    // The camera stands at z = -10 facing +z, so z = -30 is 20 units behind it. The wide box is
    // centred at x = -80 but reaches at least to x = 20, across the middle of the view; a test of
    // centres alone would wrongly drop it.
    const Case cases[] = {
        {"in front", box, {0.0f, 0.0f, 0.0f}, true},
        {"behind the camera", box, {0.0f, 0.0f, -30.0f}, false},
        {"far to the left", box, {-80.0f, 0.0f, 0.0f}, false},
        {"far above", box, {0.0f, 60.0f, 0.0f}, false},
        {"beyond the far plane", box, {0.0f, 0.0f, 900.0f}, false},
        {"centred off to the side but reaching in", wide, {-80.0f, 0.0f, 0.0f}, true},
    };
    for (const Case& k : cases) {
        renderer_.BeginFrame(kWidth, kHeight, 0.0f);
        renderer_.SetCamera(Camera());
        renderer_.DrawMesh(k.mesh, lit, glm::translate(glm::mat4(1.0f), k.at));
        renderer_.EndFrame();
        // Each frame holds a single instance, which must be counted either as drawn or as culled.
        // When it is culled its group is left empty, and an empty group must not cost a draw call.
        EXPECT_EQ(renderer_.Stats().instances, k.drawn ? 1 : 0) << k.where;
        EXPECT_EQ(renderer_.Stats().culledInstances, k.drawn ? 0 : 1) << k.where;
        EXPECT_EQ(renderer_.Stats().drawCalls, k.drawn ? 1 : 0) << k.where;
    }
}

// A shader that reads the sea foam gets, for each instance, only the islands
// and wakes that reach it; instances that the same ones reach share a draw.
TEST_F(RendererTest, EachSeaTileGetsOnlyTheFoamThatReachesIt) {
    // The shader paints what it was given: red is a quarter for each island, green a quarter for
    // each wake, and blue mixes the first island's x with half the first wake's fourth value.
    // Reading a pixel back thus shows which foam reached that tile.
    const char* fs = R"(#version 300 es
precision mediump float;
uniform vec3 u_islands[32];
uniform int u_islandCount;
uniform vec4 u_wakes[32];
uniform int u_wakeCount;
out vec4 o_colour;
void main() {
  float island = u_islandCount > 0 ? u_islands[0].x / -120.0 : 0.0;
  float wake = u_wakeCount > 0 ? u_wakes[0].w : 0.0;
  o_colour = vec4(float(u_islandCount) * 0.25, float(u_wakeCount) * 0.25, island + wake * 0.5, 1.0);
}
)";
    ASSERT_TRUE(renderer_.RegisterShader("TestFoam", kPlainMeshVertex, fs));
    const MeshId tile = renderer_.AddMesh(MeshFactory::SeaTile(10.0f, 2));
    Material foamed("TestFoam");
    PerspectiveCamera camera;
    camera.SetViewport(kWidth, kHeight);
    camera.LookAt({0.0f, 70.0f, -40.0f}, {0.0f, 0.0f, 0.0f});
    const glm::vec3 west(-30.0f, 0.0f, 0.0f);
    const glm::vec3 east(30.0f, 0.0f, 0.0f);
    const glm::vec3 middle(0.0f, 0.0f, 0.0f);
    // Projects a tile's centre to the pixel that shows it. This works because WorldToScreen and
    // PixelAt both count from the top left with y down.
    auto pixel = [&](glm::vec3 world) {
        const glm::vec3 screen = camera.WorldToScreen(world);
        return PixelAt(static_cast<int>(screen.x), static_cast<int>(screen.y));
    };
    renderer_.BeginFrame(kWidth, kHeight, 0.0f);
    renderer_.SetCamera(camera);
    SeaFoam foam;
    foam.AddIsland({-30.0f, 0.0f, 1.0f});  // by the west tile
    foam.AddWake({30.0f, 0.0f, 2.0f, 1.0f});  // by the east tile
    foam.AddIsland({300.0f, 300.0f, 1.0f});  // by none
    renderer_.SetSeaFoam(foam);
    for (const glm::vec3& at : {west, east, middle}) renderer_.DrawMesh(tile, foamed, glm::translate(glm::mat4(1.0f), at));
    renderer_.EndFrame();
    // Mesh and material are the same for the three tiles, but their foam differs: one island, one
    // wake, nothing. Uniforms hold for a whole draw call, so each tile needs its own.
    EXPECT_EQ(renderer_.Stats().drawCalls, 3);
    const glm::u8vec4 w = pixel(west);
    // One island gives 0.25 * 255, about 64. Blue is -30 / -120 = 0.25, again 64, which proves
    // that it is the west island and not the one at x = 300.
    EXPECT_NEAR(w.r, 64, 2) << "one island";
    EXPECT_NEAR(w.g, 0, 2) << "no wake";
    EXPECT_NEAR(w.b, 64, 2) << "the island at x = -30";
    const glm::u8vec4 e = pixel(east);
    EXPECT_NEAR(e.r, 0, 2);
    EXPECT_NEAR(e.g, 64, 2) << "one wake";
    // No island adds to blue here, and the wake's 1.0 is halved: 0.5 * 255 is about 128.
    EXPECT_NEAR(e.b, 128, 2) << "the wake at full strength";
    // The middle tile is 30 units from both the west island and the east wake, and must receive
    // neither.
    const glm::u8vec4 m = pixel(middle);
    EXPECT_NEAR(m.r, 0, 2);
    EXPECT_NEAR(m.g, 0, 2);

    // Two tiles out of everything's reach share one draw.
    renderer_.BeginFrame(kWidth, kHeight, 0.0f);
    renderer_.SetCamera(camera);
    renderer_.SetSeaFoam(foam);
    // Both tiles have the same empty set of foam, so nothing keeps them from sharing a call.
    for (const glm::vec3& at : {middle, glm::vec3(0.0f, 0.0f, 12.0f)}) {
        renderer_.DrawMesh(tile, foamed, glm::translate(glm::mat4(1.0f), at));
    }
    renderer_.EndFrame();
    EXPECT_EQ(renderer_.Stats().drawCalls, 1);
    // A tile of 2 by 2 cells has 3 * 3 = 9 shared corners, counted once for each of the two
    // instances.
    EXPECT_EQ(renderer_.Stats().seaVertices, 2 * 9);
}

TEST_F(RendererTest, CustomShaderReadsNamedProperties) {
    // The uniforms carry the very names the material sets below; that match is what connects a
    // property to its shader.
    const char* fs = R"(#version 300 es
precision mediump float;
uniform vec4 _FlowColor;
uniform float _Strength;
out vec4 o_colour;
void main() { o_colour = vec4(_FlowColor.rgb * _Strength, 1.0); }
)";
    ASSERT_TRUE(renderer_.RegisterShader("TestFlow", kPlainMeshVertex, fs));
    {
        LogCapture log;
        // Registered after TestFlow, so the drawing below also shows that a shader that fails to
        // compile leaves the earlier ones usable.
        EXPECT_FALSE(renderer_.RegisterShader("Broken", kPlainMeshVertex, "#version 300 es\nvoid main() { nonsense; }"));
        EXPECT_TRUE(log.Contains("Broken"));
    }
    const MeshId box = renderer_.AddMesh(MeshFactory::Box({20.0f, 20.0f, 1.0f}, PackRgba(255, 255, 255, 255)));
    Material flow("TestFlow");
    flow.SetColour("_FlowColor", {0.2f, 1.0f, 0.6f, 1.0f});
    flow.SetFloat("_Strength", 0.5f);
    Material unknown("NoSuchShader");
    renderer_.BeginFrame(kWidth, kHeight, 0.0f);
    renderer_.SetCamera(Camera());
    renderer_.DrawMesh(box, flow, glm::mat4(1.0f));
    {
        LogCapture log;
        // The unknown shader must be reported by DrawMesh itself, as the capture ends before
        // EndFrame. The box is put at z = 50, behind the other one, so whatever is drawn for it
        // can't reach the pixel checked below.
        renderer_.DrawMesh(box, unknown, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 50.0f}));
        EXPECT_TRUE(log.Contains("NoSuchShader"));
    }
    renderer_.EndFrame();
    const glm::u8vec4 centre = PixelAt(kWidth / 2, kHeight / 2);
    // Each channel is the colour times the strength of 0.5: 0.2 gives 25.5, 1.0 gives 127.5 and
    // 0.6 gives 76.5. The tolerance of 2 takes up the rounding.
    EXPECT_NEAR(centre.r, 26, 2);
    EXPECT_NEAR(centre.g, 128, 2);
    EXPECT_NEAR(centre.b, 77, 2);
}

TEST_F(RendererTest, UiIsDrawnInOrderOverTheScene) {
    // Two triangles that share the diagonal from the top left to the bottom right corner, with
    // texture coordinates running from 0 to 1 across the quad.
    auto quad = [](float x0, float y0, float x1, float y1, std::uint32_t rgba) {
        return std::vector<UiVertex>{{x0, y0, 0, 0, rgba}, {x1, y0, 1, 0, rgba}, {x1, y1, 1, 1, rgba},
                                     {x0, y0, 0, 0, rgba}, {x1, y1, 1, 1, rgba}, {x0, y1, 0, 1, rgba}};
    };
    const std::vector<UiVertex> back = quad(10, 10, 110, 60, PackRgba(255, 0, 0, 255));
    // Overlaps the red quad from x = 60 to 110. Its alpha of 128 / 255 is about one half, so the
    // order of the two shows in the mixed colour.
    const std::vector<UiVertex> front = quad(60, 10, 160, 60, PackRgba(0, 0, 255, 128));
    const std::uint8_t checker[] = {255, 255, 255, 255, 0, 0, 0, 255};
    const TextureId atlas = renderer_.AddTexture(2, 1, checker, false);
    const std::vector<UiVertex> textured = quad(200, 100, 300, 150, PackRgba(255, 255, 255, 255));
    renderer_.BeginFrame(kWidth, kHeight, 0.0f);
    // The order of these calls is the painting order. Batching may join neighbours that use the
    // same texture, but must not move one past another.
    renderer_.DrawUi(back, 0);
    renderer_.DrawUi(front, 0);
    renderer_.DrawUi(textured, atlas);
    renderer_.EndFrame();
    EXPECT_EQ(renderer_.Stats().drawCalls, 2);  // the two untextured arrays share one call
    const glm::u8vec4 onlyBack = PixelAt(30, 30);
    // Under the overlap, blue at alpha 128 leaves 255 - 128 = 127 of the red and adds 128 of blue.
    const glm::u8vec4 blended = PixelAt(80, 30);
    EXPECT_EQ(onlyBack, glm::u8vec4(255, 0, 0, 255));
    EXPECT_NEAR(blended.r, 127, 2);
    EXPECT_NEAR(blended.b, 128, 2);
    // Origin top-left, y down: the textured quad's left half is the atlas's first texel.
    EXPECT_EQ(PixelAt(220, 120).r, 255);
    // x = 280 is 0.8 of the way across the textured quad, in the half covered by the second, black
    // texel.
    EXPECT_EQ(PixelAt(280, 120).r, 0);
}

TEST_F(RendererTest, UiMaterialsUseTheirShaderAndProperties) {
    // Turns pixel positions into clip space: x = 320 on a 640 wide screen becomes 0. The sign of y
    // is flipped because UI coordinates run downwards.
    const char* vs = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
uniform vec2 u_screenSize;
out vec2 v_uv;
void main() {
  v_uv = a_uv;
  vec2 ndc = a_position / u_screenSize * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";
    // Lights the part of the quad left of _Split and paints the rest black, so the position of the
    // edge shows which value was in force.
    const char* fs = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform float _Split;
uniform vec4 _LightColor;
out vec4 o_colour;
void main() { o_colour = v_uv.x < _Split ? _LightColor : vec4(0.0, 0.0, 0.0, 1.0); }
)";
    ASSERT_TRUE(renderer_.RegisterShader("TestUiBand", vs, fs));
    auto quad = [](float x0, float x1) {
        const std::uint32_t white = PackRgba(255, 255, 255, 255);
        return std::vector<UiVertex>{{x0, 0, 0, 0, white},   {x1, 0, 1, 0, white},   {x1, 100, 1, 1, white},
                                     {x0, 0, 0, 0, white},   {x1, 100, 1, 1, white}, {x0, 100, 0, 1, white}};
    };
    Material band("TestUiBand");
    band.SetFloat("_Split", 0.25f);
    band.SetColour("_LightColor", {1.0f, 1.0f, 0.0f, 1.0f});
    // Only the split differs from band, which is enough to make it another material for batching.
    Material wide = band;
    wide.SetFloat("_Split", 0.75f);
    renderer_.BeginFrame(kWidth, kHeight, 0.0f);
    // The vertices are temporaries that end with each statement, so DrawUi can't rely on them
    // still being there when EndFrame runs. The first two quads share band and join into one call;
    // the third needs its own.
    renderer_.DrawUi(quad(0, 200), 0, &band);
    renderer_.DrawUi(quad(200, 400), 0, &band);
    renderer_.DrawUi(quad(400, 600), 0, &wide);
    renderer_.EndFrame();
    EXPECT_EQ(renderer_.Stats().drawCalls, 2);
    struct Probe {
        int x;
        bool lit;
    };
    // The quads are 200 wide, so a split of 0.25 lights the first 50 pixels and 0.75 the first
    // 150. The probe at x = 520 is 0.6 across the third quad: lit with wide's split, black if
    // band's were still set.
    for (const Probe p : {Probe{20, true}, Probe{100, false}, Probe{220, true}, Probe{300, false}, Probe{520, true},
                          Probe{580, false}}) {
        EXPECT_EQ(PixelAt(p.x, 50), p.lit ? glm::u8vec4(255, 255, 0, 255) : glm::u8vec4(0, 0, 0, 255)) << "x " << p.x;
    }
}

// A phone browser may take the GL context away and give a fresh one back:
// everything the renderer was given comes back under the same ids.
TEST_F(RendererTest, RebuildsALostContextWithEveryIdAsItWas) {
    const char* fs = R"(#version 300 es
precision mediump float;
uniform vec4 _Tint;
out vec4 o_colour;
void main() { o_colour = _Tint; }
)";
    // A separate renderer, because the fixture's one is already initialised without being told to
    // keep anything.
    Renderer r;
    // Comes before everything the renderer is given, so that the shader, mesh and texture added
    // below are kept for the rebuild.
    r.KeepForRestore(true);
    ASSERT_TRUE(r.Initialise());
    ASSERT_TRUE(r.RegisterShader("TestTint", kPlainMeshVertex, fs));
    const MeshId wall = r.AddMesh(MeshFactory::Box({20.0f, 20.0f, 1.0f}, PackRgba(255, 255, 255, 255)));
    const std::uint8_t checker[] = {0, 255, 0, 255, 0, 0, 255, 255};
    const TextureId atlas = r.AddTexture(2, 1, checker, false);
    const std::uint32_t white = PackRgba(255, 255, 255, 255);
    const std::vector<UiVertex> quad{{10, 10, 0, 0, white}, {110, 10, 1, 0, white}, {110, 60, 1, 1, white},
                                     {10, 10, 0, 0, white}, {110, 60, 1, 1, white}, {10, 60, 0, 1, white}};
    Material tint("TestTint");
    tint.SetColour("_Tint", {0.8f, 0.4f, 0.2f, 1.0f});
    // Draws one mesh and one textured quad and returns a pixel of the mesh and one from each half
    // of the atlas. It uses the same ids on each call and adds nothing, so the second frame can
    // only succeed if the old ids still work.
    auto frame = [&] {
        r.BeginFrame(kWidth, kHeight, 0.0f);
        r.SetCamera(Camera());
        r.DrawMesh(wall, tint, glm::mat4(1.0f));
        r.DrawUi(quad, atlas);
        r.EndFrame();
        return std::vector<glm::u8vec4>{PixelAt(kWidth / 2, kHeight / 2), PixelAt(30, 30), PixelAt(90, 30)};
    };
    const std::vector<glm::u8vec4> before = frame();
    // The atlas colours are checked before the loss as well; two equally blank frames would
    // otherwise pass the comparison at the end.
    ASSERT_EQ(before[1], glm::u8vec4(0, 255, 0, 255));
    ASSERT_EQ(before[2], glm::u8vec4(0, 0, 255, 255));

    // The test doesn't take the window's context away. It only tells the renderer of a loss, after
    // which the renderer must not count itself ready until it has rebuilt.
    r.ContextLost();
    EXPECT_FALSE(r.IsReady());
    ASSERT_TRUE(r.ContextRestored());
    // Six faces of two triangles each: the mesh is back under its old id with its geometry.
    EXPECT_EQ(r.MeshTriangles(wall), 12u);
    EXPECT_EQ(frame(), before);
}

TEST_F(RendererTest, ALostContextCannotBeRebuiltFromNothingKept) {
    // SetUp never calls KeepForRestore on the fixture's renderer, so there is nothing to rebuild
    // from, and the attempt has to fail with a log line.
    renderer_.ContextLost();
    LogCapture log;
    EXPECT_FALSE(renderer_.ContextRestored());
    EXPECT_TRUE(log.Contains("nothing was kept"));
}

TEST_F(RendererTest, ShowcaseMatchesItsReferencePicture) {
    showcase::ShowcaseScene scene;
    ASSERT_TRUE(scene.Build(renderer_, showcase::ShowcaseOptions{}));
    // The time has to match the --time 2.5 the reference was made with, as a moving scene looks
    // different at another moment.
    scene.PlayUntil(2.5f);
    scene.Render(renderer_, kWidth, kHeight);
    // A ceiling on the scene's cost, apart from its look: if batching broke, the picture could
    // stay the same while the calls multiplied.
    EXPECT_LE(renderer_.Stats().drawCalls, 40);
    ImageRgba actual;
    ASSERT_TRUE(window_->ReadPixels(actual));
    ImageRgba expected;
    ASSERT_TRUE(PngFile::Read(kGolden, expected)) << "missing reference " << kGolden;
    // The loop below uses one index for both pictures, so unequal sizes must end the test here
    // before it reads past the smaller one.
    ASSERT_EQ(expected.width, actual.width);
    ASSERT_EQ(expected.height, actual.height);
    double total = 0.0;
    std::size_t far = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); i += 4) {
        // The largest difference among red, green and blue decides whether a pixel counts as far
        // off; alpha is left out. The total gathers the differences of the three channels for the
        // mean.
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
    // The two limits catch different changes. A shift of 2 levels everywhere gives a mean of 2 but
    // no far pixel. A patch of 1600 pixels off by 100 gives a mean of only 0.69, yet is 0.0069 of
    // the 230400 pixels and fails the second limit.
    if (meanDifference > 1.5 || farFraction > 0.005) {
        // Written before the checks report, under a relative path, so the picture lands in the
        // folder the test runs in.
        PngFile::Write("showcase_actual.png", actual);
    }
    EXPECT_LE(meanDifference, 1.5) << "see showcase_actual.png in the build folder";
    EXPECT_LE(farFraction, 0.005) << "see showcase_actual.png in the build folder";
}

}  // namespace
}  // namespace engine
