// Draws the sample screen with the CPU rasteriser and writes it as a PNG,
// to look at the UI geometry without a GPU.
//   ui_draw_preview [out.png] [width] [contentFolder]
// The fonts come from the content folder the build assembles, baked at the
// canvas scale of a 16:9 screen of that width, as the game bakes them.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "SampleScreen.h"
#include "engine/core/Log.h"
#include "engine/ui/draw/FontAtlas.h"
#include "engine/ui/draw/TextLayout.h"
#include "engine/ui/draw/UiRasterizer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "ui_preview.png";
    int width = 1280;
    if (argc > 2) {
        const std::string_view arg = argv[2];
        if (std::from_chars(arg.data(), arg.data() + arg.size(), width).ec != std::errc{} || width < 64 ||
            width > 7680) {
            engine::Debug::Log("ui_draw_preview: width must be 64..7680 pixels; using 1280");
            width = 1280;
        }
    }
    const std::string content = argc > 3 ? argv[3] : BROADSIDE_CONTENT_DIR;
    const int height = width * 9 / 16;
    const float scale = static_cast<float>(height) / 1080.0f;

    engine::FontAtlas atlas;
    if (!atlas.LoadGameFonts(content, scale)) {
        return 1;
    }
    engine::TextLayout text(atlas);
    std::vector<engine::UiVertex> atlasVertices;
    std::vector<engine::UiVertex> imageVertices;
    sample::BuildSampleScreen(atlas, text, scale, atlasVertices, imageVertices);

    const std::vector<std::uint8_t> atlasPixels = atlas.RgbaPixels();
    const sample::SampleTexture badge = sample::MakeBadgeTexture();
    engine::UiRasterizer raster(width, height);
    raster.Clear(engine::PackRgba(0, 0, 0, 255));
    raster.Draw(atlasVertices, {atlas.Width(), atlas.Height(), atlasPixels.data()});
    raster.Draw(imageVertices, {badge.width, badge.height, badge.rgba.data()});
    if (stbi_write_png(out.c_str(), width, height, 4, raster.Pixels().data(), width * 4) == 0) {
        engine::Debug::Log("ui_draw_preview: cannot write " + out);
        return 1;
    }
    std::printf("%s: %dx%d, %zu + %zu vertices, atlas %dx%d\n", out.c_str(), width, height, atlasVertices.size(),
                imageVertices.size(), atlas.Width(), atlas.Height());
    return 0;
}
