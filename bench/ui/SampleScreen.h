// A sample game screen made with the UI geometry, for the preview picture
// and the benchmarks: HUD counters, a title, a dialog panel with a slider
// and buttons, a clipped scroll strip, an image and the stick.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/UiVertex.h"
#include "engine/ui/draw/FontAtlas.h"
#include "engine/ui/draw/TextLayout.h"

namespace sample {

// A small texture made in code for the image and nine-slice examples.
struct SampleTexture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

SampleTexture MakeBadgeTexture();

// Appends the screen at `scale` times the 1920x1080 reference layout:
// atlas-textured triangles to `atlasVertices`, the badge texture's to
// `imageVertices`.
void BuildSampleScreen(const engine::FontAtlas& atlas, engine::TextLayout& text, float scale,
                       std::vector<engine::UiVertex>& atlasVertices, std::vector<engine::UiVertex>& imageVertices);

}  // namespace sample
