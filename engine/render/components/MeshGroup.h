// Draws the mesh renderers below its object as one mesh: a ship's hull,
// deck, superstructure and guns never move against each other, so their
// meshes are merged (each part's colour baked into its vertices) into one
// that every copy of the same template shares, and a fleet of them costs a
// draw call a kind of ship rather than one a kind of part. It draws as one
// only while every part is shown and all have the same material; otherwise
// (a part switched off, one tinted apart from the rest, one shown over the
// UI) the parts draw on their own, as they would without it. A part below another group belongs
// to that one. Parts must keep their pose within the group.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Mesh.h"

namespace engine {

class Material;
class MeshRenderer;

class MeshGroup : public Behaviour {
public:
    struct Part {
        MeshRenderer* renderer = nullptr;
        Mat4 toGroup{1.0f};  // the part's pose in the group object's own frame
    };

    void Awake() override;
    void OnDestroy() override;

    const std::vector<Part>& Parts() const { return parts_; }
    // Names the merged mesh: the same for every group of the same parts in
    // the same places (the copies of one template).
    const std::string& Key() const { return key_; }
    // The material to draw the merged mesh with this frame, or null when
    // the parts must draw on their own.
    const Material* DrawableAs() const;
    // The merged mesh; false (logged once) when a part's recipe is bad.
    bool Build(Mesh& out) const;
    // A part is going away: the group stops drawing it.
    void Forget(const MeshRenderer* part);

    // Renderer-side cache of the merged mesh, and whether this frame drew
    // it (so the parts are not drawn again).
    int meshHandle = -1;
    bool drawnAsOne = false;

private:
    void Gather(Transform& at, const Mat4& fromWorld);

    std::vector<Part> parts_;
    std::string key_;
};

}  // namespace engine
