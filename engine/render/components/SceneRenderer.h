// Draws a scene through the renderer: the main camera's view of every mesh
// renderer, particle system and trail, with foam where islands and wakes
// are, the gizmos while they are switched on, then whatever the UI hook
// adds on top.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/components/MeshLibrary.h"

namespace engine {

class MeshRenderer;
class Scene;

class SceneRenderer {
public:
    explicit SceneRenderer(Renderer& renderer) : renderer_(renderer) {}

    // Adds UI vertices: with `behindWorld` true the canvases drawn before
    // the 3D pass (sorting order below 0), else the ones drawn over it.
    std::function<void(Renderer&, bool behindWorld)> drawUi;

    void Draw(Scene& scene, int width, int height, float time);
    const FrameStats& Stats() const { return renderer_.Stats(); }

    // The gizmo lines of the scene as screen-space quads (empty while
    // gizmos are off); what Draw submits.
    const std::vector<UiVertex>& BuildGizmoLines(Scene& scene, const PerspectiveCamera& view);

private:
    void DrawOne(MeshRenderer& r);

    Renderer& renderer_;
    MeshLibrary meshes_;
    std::vector<UiVertex> gizmoVertices_;
    std::vector<MeshRenderer*> overUi_;  // this frame's meshes drawn over the UI
};

}  // namespace engine
