// Costs of the UI geometry: baking the atlas, laying out labels and
// building a whole screen's vertex arrays each frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "SampleScreen.h"
#include "engine/ui/draw/FontAtlas.h"
#include "engine/ui/draw/TextLayout.h"
#include "engine/ui/draw/UiPainter.h"

namespace {

// Times the UI geometry in stages: baking the font atlas, laying out single labels, then building
// the whole sample screen. Apart from the baking benchmark, they share one atlas that is baked on
// first use and kept until exit. Each builds its TextLayout before the timed loop, which keeps
// that baking out of the measurement. Vertex lists are cleared rather than recreated, so
// iterations reuse the memory already allocated.
const char* const kFonts = "/usr/share/fonts/truetype/dejavu/";

// The static's initialiser runs once, on the first call; later calls return the same object, so
// references to it stay good between benchmarks.
engine::FontAtlas& SharedAtlas() {
    static engine::FontAtlas atlas = [] {
        engine::FontAtlas a;
        a.AddFaceFromFile(engine::FontFace::Regular, std::string(kFonts) + "DejaVuSans.ttf",
                          engine::FontAtlas::DefaultSizes(engine::FontFace::Regular));
        a.AddFaceFromFile(engine::FontFace::Bold, std::string(kFonts) + "DejaVuSans-Bold.ttf",
                          engine::FontAtlas::DefaultSizes(engine::FontFace::Bold));
        a.Bake();
        return a;
    }();
    return atlas;
}

void BM_BakeAtlas(benchmark::State& state) {
    for (auto _ : state) {
        // A new atlas each time, so the figure covers loading both font files as well as the bake.
        engine::FontAtlas atlas;
        atlas.AddFaceFromFile(engine::FontFace::Regular, std::string(kFonts) + "DejaVuSans.ttf",
                              engine::FontAtlas::DefaultSizes(engine::FontFace::Regular));
        atlas.AddFaceFromFile(engine::FontFace::Bold, std::string(kFonts) + "DejaVuSans-Bold.ttf",
                              engine::FontAtlas::DefaultSizes(engine::FontFace::Bold));
        benchmark::DoNotOptimize(atlas.Bake());
    }
}
BENCHMARK(BM_BakeAtlas)->Unit(benchmark::kMillisecond);

void BM_LabelWithOutline(benchmark::State& state) {
    engine::TextLayout text(SharedAtlas());
    std::vector<engine::UiVertex> vertices;
    // Reserved ahead so that growing the list is less likely to show up in the timing.
    vertices.reserve(4096);
    engine::TextStyle style{engine::FontFace::Bold, 48.0f};
    style.outlineWidth = 3.0f;
    style.shadowY = 3.0f;
    for (auto _ : state) {
        vertices.clear();
        engine::UiPainter painter(vertices, SharedAtlas());
        text.Draw("Gold 12,450 +25", style, {0, 0, 600, 80}, painter);
        // Makes the compiler treat the result as used, so the drawing cannot be dropped as dead
        // work.
        benchmark::DoNotOptimize(vertices.data());
    }
}
BENCHMARK(BM_LabelWithOutline);

void BM_WrappedBestFit(benchmark::State& state) {
    engine::TextLayout text(SharedAtlas());
    std::vector<engine::UiVertex> vertices;
    vertices.reserve(8192);
    engine::TextStyle style{engine::FontFace::Regular, 40.0f};
    style.wrap = true;
    // Wrapping and best fit together, in a box of 500 by 120, where the text's size and its line
    // breaks depend on each other.
    style.bestFit = true;
    for (auto _ : state) {
        vertices.clear();
        engine::UiPainter painter(vertices, SharedAtlas());
        text.Draw("Heavier shot sinks enemy frigates faster. Damage +25% for every level you buy.", style,
                  {0, 0, 500, 120}, painter);
        benchmark::DoNotOptimize(vertices.data());
    }
}
BENCHMARK(BM_WrappedBestFit);

void BM_SampleScreen(benchmark::State& state) {
    engine::TextLayout text(SharedAtlas());
    std::vector<engine::UiVertex> atlasVertices;
    // Neither list is reserved, so early iterations pay for growth and later ones reuse the
    // capacity.
    std::vector<engine::UiVertex> imageVertices;
    for (auto _ : state) {
        atlasVertices.clear();
        imageVertices.clear();
        sample::BuildSampleScreen(SharedAtlas(), text, 1.0f, atlasVertices, imageVertices);
        benchmark::DoNotOptimize(atlasVertices.data());
    }
    // Read after the loop, when the lists still hold the last iteration's screen, so this is the
    // count for one screen and not a running total.
    state.counters["vertices"] = static_cast<double>(atlasVertices.size() + imageVertices.size());
}
BENCHMARK(BM_SampleScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
