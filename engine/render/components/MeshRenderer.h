// Draws a procedural mesh on its object. `mesh` names the shape and its
// parameters ("Hull length=14 beam=3.2 height=1.6", "Box size=1 2 1",
// "Sphere radius=0.3"); the renderer builds each distinct one once.
// `color` is the surface's own colour (what a texture would be); the
// material's colour is a tint over the whole mesh, white unless something
// dims it. `GetMaterial` gives this renderer its own copy of the material,
// so tinting one ship never tints another.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Material.h"

namespace engine {

class MeshGroup;

class MeshRenderer : public Behaviour {
public:
    std::string mesh;
    Color color{1, 1, 1, 1};
    std::string shader = "Lit";
    // Drawn blended, after the opaque meshes.
    bool transparent = false;
    // Further shader properties: "_ShallowColor=0.2 0.7 0.7 1; _WaveHeight=0.5"
    // (four numbers a colour, one a float).
    std::string properties;
    // Drawn after every canvas, over the UI, lit as the world is: a model
    // standing on an opaque panel of a dialog.
    bool overUi = false;

    static void DeclareFields(FieldTable<MeshRenderer>& f) {
        f.Field("mesh", &MeshRenderer::mesh).Field("color", &MeshRenderer::color).Field("shader", &MeshRenderer::shader);
        f.Field("transparent", &MeshRenderer::transparent).Field("properties", &MeshRenderer::properties);
        f.Field("overUi", &MeshRenderer::overUi);
    }

    // This renderer's material instance; made from the fields on first use.
    Material& GetMaterial();
    const Material& GetMaterial() const { return const_cast<MeshRenderer*>(this)->GetMaterial(); }
    void SetMaterial(const Material& material);
    // The material's tint now, and setting it.
    Color CurrentColor() const;
    void SetColor(const Color& c);
    // What the renderer multiplies per instance: the surface colour (white
    // for the sea, whose colour is its material's).
    Color SurfaceColor() const { return shader == "Sea" ? Color{1, 1, 1, 1} : color; }

    void Awake() override;
    void OnDestroy() override;

    // Renderer-side cache of the built mesh.
    int meshHandle = -1;

    // The group that merged this renderer's mesh into its own, if any.
    MeshGroup* Group() const { return group_; }
    void SetGroup(MeshGroup* group) { group_ = group; }

private:
    MeshGroup* group_ = nullptr;
    std::unique_ptr<Material> material_;
};

}  // namespace engine
