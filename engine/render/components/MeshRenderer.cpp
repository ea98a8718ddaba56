// Mesh renderers and their material instances.
#include "engine/render/components/MeshRenderer.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/components/MeshGroup.h"
#include "engine/render/components/RenderWorld.h"
#include "engine/render/SeaWaves.h"

namespace engine {

// The fields are read once, when the instance is made. Changing shader, transparent or properties
// afterwards does not reach it, and a material given through SetMaterial before then bypasses
// them.
Material& MeshRenderer::GetMaterial() {
    if (!material_) {
        material_ = std::make_unique<Material>(shader);
        // The sea's colour goes into its material because SurfaceColor reports white for it; other
        // shaders start with a white tint and get their colour from SurfaceColor, so it is not
        // applied twice.
        material_->SetColour(shader == "Sea" ? color.ToVec4() : Vec4(1.0f));
        if (transparent) material_->SetBlend(BlendMode::Alpha);
        if (shader == "Sea") {
            // The look of open water unless the scene says otherwise.
            material_->SetColour("_ShallowColor", {0.16f, 0.7f, 0.68f, 1.0f});
            material_->SetColour("_FoamColor", {0.97f, 0.99f, 1.0f, 0.92f});
            material_->SetColour("_SkyColor", {0.62f, 0.8f, 0.93f, 1.0f});
            material_->SetFloat("_WaveHeight", kDefaultWaveHeight);
        }
        // Runs after the defaults above, so a listed property replaces the sea's own value.
        for (std::string_view part : codec::SplitList(properties)) {
            std::size_t eq = part.find('=');
            if (eq == std::string_view::npos) {
                Debug::Log("mesh renderer on " + GetSceneObject().Path() + ": bad property '" + std::string(part) + "'");
                continue;
            }
            std::string name(codec::Trim(part.substr(0, eq)));
            std::string_view value = part.substr(eq + 1);
            Vec4 c;
            float f = 0;
            // Four numbers are tried first, so "_WaveHeight=0.5" fails here and is taken as a
            // float below.
            if (codec::ParseFloats(value, &c.x, 4)) {
                material_->SetColour(name, c);
            } else if (codec::ParseFloat(value, f)) {
                material_->SetFloat(name, f);
            } else {
                Debug::Log("mesh renderer on " + GetSceneObject().Path() + ": bad property '" + std::string(part) + "'");
            }
        }
    }
    return *material_;
}

// Copies the material and frees the old instance, so a reference obtained earlier from GetMaterial
// no longer holds.
void MeshRenderer::SetMaterial(const Material& material) { material_ = std::make_unique<Material>(material); }

// Answers without making a material, giving the colour GetMaterial would start with.
Color MeshRenderer::CurrentColor() const {
    if (!material_) return shader == "Sea" ? color : Color{1, 1, 1, 1};
    Vec4 c = material_->Colour();
    return {c.r, c.g, c.b, c.a};
}

void MeshRenderer::SetColor(const Color& c) { GetMaterial().SetColour(c.ToVec4()); }

void MeshRenderer::Awake() { GetScene().System<RenderWorld>().Add(this); }

void MeshRenderer::OnDestroy() {
    // The group keeps plain pointers to its parts, so it must drop them before this one is gone.
    if (group_) group_->Forget(this);
    GetScene().System<RenderWorld>().Remove(this);
}

}  // namespace engine
