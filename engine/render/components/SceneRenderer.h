// Draws a scene through the renderer: the main camera's view of every mesh
// renderer, particle system and trail, with foam where islands and wakes
// are, then whatever the UI hook adds on top.
#pragma once

#include <functional>

#include "engine/render/Renderer.h"
#include "engine/render/components/MeshLibrary.h"

namespace engine {

class Scene;

class SceneRenderer {
public:
    explicit SceneRenderer(Renderer& renderer) : renderer_(renderer) {}

    // Adds UI vertices: with `behindWorld` true the canvases drawn before
    // the 3D pass (sorting order below 0), else the ones drawn over it.
    std::function<void(Renderer&, bool behindWorld)> drawUi;

    void Draw(Scene& scene, int width, int height, float time);
    const FrameStats& Stats() const { return renderer_.Stats(); }

private:
    Renderer& renderer_;
    MeshLibrary meshes_;
};

}  // namespace engine
