// Stands a 3D model on a UI slot: every frame the model is placed in front
// of the main camera where the slot shows on the screen, sized to the slot,
// and hidden while the slot's centre is outside its viewport. The model's
// meshes are the children of this object.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/ui/RectTransform.h"

class ModelOnUi : public engine::Behaviour {
public:
    // The rectangle the model stands on; empty: this object's own.
    engine::Ref<engine::RectTransform> slot;
    // Outside this rectangle the model is not drawn; empty: the viewport of
    // the scroll view it sits in, or the screen.
    engine::Ref<engine::RectTransform> viewport;
    // How far in front of the camera the model floats.
    float distance = 30;
    // The model length, in its own units, that fills the slot's width; 0
    // fits each model by its longest mesh, so a sloop and a battleship fill
    // the slot alike.
    float modelSize = 0;
    // The model's turn relative to the camera, degrees: y turns it about its
    // mast, x then tips it towards the camera.
    engine::Vec3 turn{0, 0, 0};
    // Degrees a second the model keeps turning about its mast (0: still).
    float spin = 0;
    // Drawn over every canvas: the model stands on an opaque dialog panel
    // instead of showing through a hole in it.
    bool overUi = false;

    static void DeclareFields(engine::FieldTable<ModelOnUi>& f);

    void Start() override;
    void LateUpdate() override;
    bool Shown() const { return shown_; }

private:
    void Show(bool shown);
    std::vector<engine::MeshRenderer*> renderers_;
    engine::Transform* measured_ = nullptr;
    float measuredLength_ = 0;
    bool shown_ = true;
    bool reportedNoCamera_ = false;
    float spun_ = 0;
};
