// render_showcase: draws the showcase set piece offscreen and writes a PNG.
//   render_showcase --out FILE [--size WxH] [--time SECONDS] [--ships N] [--shells N]
#include "ShowcaseScene.h"

#include "engine/core/Log.h"
#include "engine/platform/image/PngFile.h"
#include "engine/platform/sdl/SdlWindow.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Renders one still of the showcase scene to a PNG from command-line options. Flags are read as
// name and value pairs and checked before a window is opened; then the scene is built, played to
// the requested time, drawn once, read back and written. The exit code is 2 for bad usage, 1 when
// rendering or writing fails, and 0 on success.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit and still reports success, so the
    // end is checked too: "12x" parses as 12 but is refused.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    int width = 1280;
    int height = 720;
    float seconds = 2.5f;
    showcase::ShowcaseOptions options;
    // Steps by two, flag then value, so "--out a.png --ships 5" is read at i = 1 and i = 3.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        const std::string_view value = argv[i + 1];
        bool ok = true;
        if (flag == "--out") {
            out = value;
        } else if (flag == "--size") {
            const std::size_t x = value.find('x');
            // For "1280x720" the x is at 4, giving "1280" and "720". The npos test must come
            // first, as the substr calls depend on a real position. "1280x" fails on its empty
            // second half.
            ok = x != std::string_view::npos && ParseNumber(value.substr(0, x), width) &&
                 ParseNumber(value.substr(x + 1), height) && width > 0 && height > 0;
        } else if (flag == "--time") {
            // The comparison also refuses "nan", which from_chars accepts for a float.
            ok = ParseNumber(value, seconds) && seconds >= 0.0f;
        } else if (flag == "--ships") {
            ok = ParseNumber(value, options.ships);
        } else if (flag == "--shells") {
            ok = ParseNumber(value, options.shells);
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "render_showcase: bad option %s %s\n", argv[i], argv[i + 1]);
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: render_showcase --out FILE [--size WxH] [--time S] [--ships N] [--shells N]\n");
        return 2;
    }

    // --- open an offscreen GLES context -------------------------------------
    engine::WindowSettings settings;
    settings.title = "broadside showcase";
    settings.width = width;
    settings.height = height;
    settings.offscreen = true;
    settings.vsync = false;
    auto window = engine::SdlWindow::Open(settings);
    engine::Renderer renderer;
    showcase::ShowcaseScene scene;
    // The order matters: the window brings the GL context that the renderer needs, and the scene
    // is built with the initialised renderer. The first failure skips the rest.
    if (!window || !renderer.Initialise() || !scene.Build(renderer, options)) {
        engine::Debug::Log("render_showcase: cannot render");
        return 1;
    }

    // --- play the set piece up to the moment of the picture ------------------
    scene.PlayUntil(seconds);
    // Uses the size the window reports, not the one asked for.
    scene.Render(renderer, window->DrawableWidth(), window->DrawableHeight());

    // --- write it ------------------------------------------------------------
    engine::ImageRgba image;
    // Reads back the frame just rendered, with no swap in between; the PNG is written only if that
    // succeeds.
    if (!window->ReadPixels(image) || !engine::PngFile::Write(out, image)) {
        return 1;
    }
    const engine::FrameStats& stats = renderer.Stats();
    std::printf("%s: %dx%d, %d draw calls, %lld triangles, %d particles\n", out.c_str(), image.width, image.height,
                stats.drawCalls, stats.triangles, stats.particles);
    return 0;
}
