// Draws the scene's canvases: every active image and label in hierarchy
// order (later siblings on top), canvases by sorting order, clipped by
// masks, with buttons tinted and pressed. One vertex array on the glyph
// atlas per frame.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiVertex.h"
#include "engine/ui/draw/UiRect.h"

namespace engine {

class Scene;
class Transform;
class FontAtlas;
class TextLayout;
class UiPainter;

class UiRenderer {
public:
    explicit UiRenderer(Renderer& renderer);
    ~UiRenderer();

    // The canvases behind the world (sorting order below 0) or the rest.
    void Draw(Scene& scene, bool behindWorld = false);
    // Drawn over every canvas of the front pass (the house ads).
    std::function<void(UiPainter&, TextLayout&)> overlay;
    std::size_t LastVertexCount() const { return vertices_.size(); }

private:
    void EnsureFont();
    void DrawTree(Transform& t, Color tint, bool pressed);

    Renderer& renderer_;
    std::unique_ptr<FontAtlas> atlas_;
    std::unique_ptr<TextLayout> text_;
    std::unique_ptr<UiPainter> painter_;
    TextureId atlasTexture_ = 0;
    int bakedForHeight_ = 0;
    std::vector<UiVertex> vertices_;
    std::vector<UiRect> clips_;
};

}  // namespace engine
