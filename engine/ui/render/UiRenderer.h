// Draws the scene's canvases: every active image and label in hierarchy
// order (later siblings on top), canvases by sorting order, clipped by
// masks, with buttons tinted and pressed. One vertex array per frame, cut
// into runs: the glyph atlas for panels and text, a sprite's own texture,
// and a run of its own for each image drawn with a material.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiVertex.h"
#include "engine/ui/draw/UiRect.h"

namespace engine {

class Canvas;
class Scene;
class Transform;
class FontAtlas;
class TextLayout;
class UiPainter;

class UiRenderer {
public:
    // Consecutive vertices drawn with one texture and material.
    struct DrawRun {
        std::size_t first;
        std::size_t count;
        TextureId texture;
        const Material* material;  // null: the plain UI shader
    };

    explicit UiRenderer(Renderer& renderer);
    ~UiRenderer();

    // The canvases behind the world (sorting order below 0) or the rest.
    // The pass behind the world goes first in a frame, before any mesh.
    void Draw(Scene& scene, bool behindWorld = false);
    // Drawn over every canvas of the front pass (the house ads).
    std::function<void(UiPainter&, TextLayout&)> overlay;
    std::size_t LastVertexCount() const { return vertices_.size(); }
    const std::vector<DrawRun>& LastRuns() const { return runs_; }
    TextureId FontTexture() const { return atlasTexture_; }

private:
    void EnsureFont();
    void DrawTree(Transform& t, Color tint, bool pressed);
    // Appends what follows to a run of this texture and material.
    void SwitchRun(TextureId texture, const Material* material);
    void Submit();
    struct LoadedSprite {
        TextureId texture = 0;  // 0: missing or unreadable, drawn as a panel
        Vec2 size{0, 0};
    };
    const LoadedSprite& Sprite(const std::string& path);
    // Whether a material's shader can be used now. One the renderer lacks is
    // built from "<name>.vert" and "<name>.frag" in the content folder by the
    // next pass behind the world: registering a shader while meshes of the
    // frame are queued would lose their batches, and that pass comes before
    // any of them. Until then its images draw plain.
    bool UiShader(const std::string& name);
    void BuildPendingShaders();
    enum class ShaderState { Pending, Ready, Failed };

    Renderer& renderer_;
    std::unique_ptr<FontAtlas> atlas_;
    std::unique_ptr<TextLayout> text_;
    std::unique_ptr<UiPainter> painter_;
    TextureId atlasTexture_ = 0;
    int bakedForHeight_ = 0;
    std::vector<UiVertex> vertices_;
    std::vector<UiRect> clips_;
    std::vector<DrawRun> runs_;
    std::vector<Canvas*> canvases_;
    std::unordered_map<std::string, LoadedSprite> sprites_;
    std::unordered_map<std::string, ShaderState> shaders_;
};

}  // namespace engine
