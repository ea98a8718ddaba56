// Merging a group's parts, and deciding each frame whether they draw as one.
#include "engine/render/components/MeshGroup.h"

#include <algorithm>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/components/MeshLibrary.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/RenderWorld.h"

namespace engine {
namespace {

// The part's surface colour over the channels its mesh lets be tinted, as
// the lit shader mixes it in. The result takes a tint whole, as a material's
// colour tints the whole of a part: the merged mesh is drawn with the
// group's material colour per instance, so a flashing ship still batches.
std::uint32_t Bake(std::uint32_t rgba, const Color& colour) {
    const float mask = static_cast<float>(rgba >> 24) / 255.0f;
    auto channel = [&](int shift, float tint) {
        const float own = static_cast<float>((rgba >> shift) & 0xFFu);
        const float mixed = own + (own * tint - own) * mask;
        return static_cast<std::uint32_t>(std::clamp(mixed + 0.5f, 0.0f, 255.0f)) << shift;
    };
    return channel(0, colour.r) | channel(8, colour.g) | channel(16, colour.b) | 0xFF000000u;
}

// Only the lit, opaque parts merge: what a part's shader or blending does
// beyond that is its own.
bool Mergeable(const MeshRenderer& r) {
    return !r.mesh.empty() && r.shader == "Lit" && !r.transparent && r.properties.empty() && !r.overUi;
}

}  // namespace

void MeshGroup::Awake() {
    parts_.clear();
    Gather(GetTransform(), Mat4(1.0f));
    key_ = "Group";
    char number[32];
    for (const Part& p : parts_) {
        key_ += " [" + p.renderer->mesh + "|";
        for (float c : {p.renderer->color.r, p.renderer->color.g, p.renderer->color.b}) {
            std::snprintf(number, sizeof number, "%.4g,", static_cast<double>(c));
            key_ += number;
        }
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 3; ++row) {
                // Plus zero: a negative zero names the same place.
            std::snprintf(number, sizeof number, "%.5g,", static_cast<double>(p.toGroup[col][row] + 0.0f));
                key_ += number;
            }
        }
        key_ += "]";
    }
    GetScene().System<RenderWorld>().Add(this);
}

void MeshGroup::Gather(Transform& at, const Mat4& toGroup) {
    std::vector<MeshRenderer*> found;
    at.Owner().GetComponents(found);
    for (MeshRenderer* r : found) {
        if (!Mergeable(*r) || !r->IsActiveAndEnabled() || r->Group() != nullptr) continue;
        r->SetGroup(this);
        parts_.push_back({r, toGroup});
    }
    for (Transform* child : at.Children()) {
        SceneObject& o = child->Owner();
        if (!o.ActiveInHierarchy() || o.GetComponent<MeshGroup>() != nullptr) continue;
        // From the parts' own poses down from the group, not from world
        // poses, so every copy of a template, wherever it is, comes to the
        // same numbers.
        const Mat4 local = glm::translate(Mat4(1.0f), child->LocalPosition()) * glm::mat4_cast(child->LocalRotation()) *
                           glm::scale(Mat4(1.0f), child->LocalScale());
        Gather(*child, toGroup * local);
    }
}

void MeshGroup::OnDestroy() {
    for (const Part& p : parts_) p.renderer->SetGroup(nullptr);
    parts_.clear();
    GetScene().System<RenderWorld>().Remove(this);
}

void MeshGroup::Forget(const MeshRenderer* part) {
    // What is left is no longer what the merged mesh shows: the rest draw on their own.
    for (const Part& p : parts_) {
        if (p.renderer != part) p.renderer->SetGroup(nullptr);
    }
    parts_.clear();
    meshHandle = 0;
}

const Material* MeshGroup::DrawableAs() const {
    if (parts_.empty() || meshHandle == 0 || !IsActiveAndEnabled()) return nullptr;
    const Material& first = parts_.front().renderer->GetMaterial();
    const std::uint64_t key = first.DrawKey();
    for (const Part& p : parts_) {
        // A part shown over the UI draws in that pass, on its own.
        if (!p.renderer->IsActiveAndEnabled() || p.renderer->overUi || p.renderer->GetMaterial().DrawKey() != key) {
            return nullptr;
        }
    }
    return &first;
}

bool MeshGroup::Build(Mesh& out) const {
    out.Clear();
    Mesh part;
    for (const Part& p : parts_) {
        if (!MeshLibrary::Build(p.renderer->mesh, part)) {
            Debug::Log("mesh group on " + GetSceneObject().Path() + ": unknown mesh '" + p.renderer->mesh + "'");
            return false;
        }
        for (MeshVertex& v : part.EditVertices()) v.rgba = Bake(v.rgba, p.renderer->color);
        out.Append(part, p.toGroup);
    }
    return !out.Empty();
}

}  // namespace engine
