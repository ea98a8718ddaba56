// Mesh renderers and their material instances.
#include "engine/render/components/MeshRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/components/RenderWorld.h"

namespace engine {

Material& MeshRenderer::GetMaterial() {
    if (!material_) {
        material_ = std::make_unique<Material>(shader);
        material_->SetColour(color.ToVec4());
        if (transparent) material_->SetBlend(BlendMode::Alpha);
    }
    return *material_;
}

void MeshRenderer::SetMaterial(const Material& material) { material_ = std::make_unique<Material>(material); }

Color MeshRenderer::CurrentColor() const {
    if (!material_) return color;
    Vec4 c = material_->Colour();
    return {c.r, c.g, c.b, c.a};
}

void MeshRenderer::SetColor(const Color& c) { GetMaterial().SetColour(c.ToVec4()); }

void MeshRenderer::Awake() { GetScene().System<RenderWorld>().Add(this); }

void MeshRenderer::OnDestroy() { GetScene().System<RenderWorld>().Remove(this); }

}  // namespace engine
