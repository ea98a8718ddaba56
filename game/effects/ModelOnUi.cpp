// Placing a model where its UI slot is.
#include "game/effects/ModelOnUi.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/ScrollRect.h"
#include "game/effects/ModelLength.h"

// Start settles which rectangle the model is clipped to, and LateUpdate then repeats the whole
// placement each frame. The slot's screen centre is tested against that rectangle, Show switches
// the meshes to match, and a visible model is then positioned, turned and scaled. Show and
// ModelLength fill the same renderers_ list, so what it holds lasts only until the next of them
// runs.
void ModelOnUi::DeclareFields(engine::FieldTable<ModelOnUi>& f) {
    f.Field("slot", &ModelOnUi::slot).Field("viewport", &ModelOnUi::viewport);
    f.Field("distance", &ModelOnUi::distance).Field("modelSize", &ModelOnUi::modelSize).Field("turn", &ModelOnUi::turn);
    f.Field("spin", &ModelOnUi::spin).Field("overUi", &ModelOnUi::overUi);
}

// A viewport already set wins. Otherwise a scroll view above this object lends its viewport, or
// its own rectangle when it names none; with no scroll view the reference stays empty and
// LateUpdate tests against the screen.
void ModelOnUi::Start() {
    if (viewport) return;
    if (engine::ScrollRect* scroll = GetSceneObject().GetComponentInParent<engine::ScrollRect>()) {
        viewport = scroll->viewport ? scroll->viewport.Get()
                                    : scroll->GetSceneObject().GetComponent<engine::RectTransform>();
    }
}

void ModelOnUi::LateUpdate() {
    engine::Camera* cam = engine::Camera::main();
    engine::RectTransform* rect = slot ? slot.Get() : GetSceneObject().GetComponent<engine::RectTransform>();
    if (!cam || !rect) {
        // Logged once, since the same lack would otherwise write a line every frame.
        if (!reportedNoCamera_) {
            engine::Debug::Log("ModelOnUi on " + GetSceneObject().Path() +
                               (cam ? " has no slot rectangle" : ": no main camera") + "; the model stays where it is");
            reportedNoCamera_ = true;
        }
        return;
    }
    const engine::PixelRect screen = rect->ScreenRect();
    const engine::Vec2 centre = screen.Center();
    bool inside = true;
    if (engine::RectTransform* view = viewport.Get()) {
        inside = view->ScreenRect().Contains(centre);
    } else {
        inside = centre.x >= 0 && centre.y >= 0 && centre.x <= static_cast<float>(engine::Screen::width()) &&
                 centre.y <= static_cast<float>(engine::Screen::height());
    }
    // Show comes before the early return so that a model leaving the viewport is switched off. Its
    // place, spin and scale then stand still until the slot is back inside.
    Show(inside);
    if (!inside) return;

    engine::Transform& t = GetTransform();
    t.SetPosition(cam->ScreenToWorldPoint({centre.x, centre.y, distance}));
    // Turned about its own mast first, then tipped towards the camera, so
    // the deck shows without the hull rolling.
    spun_ = std::fmod(spun_ + spin * engine::Time::deltaTime(), 360.0f);
    const engine::Quat tip = engine::math::FromEuler({turn.x, 0, 0});
    t.SetRotation(cam->GetTransform().Rotation() * tip * engine::math::FromEuler({0, turn.y + spun_, turn.z}));
    // World units per screen pixel at the model's distance.
    const float halfFov = glm::radians(cam->fieldOfView) * 0.5f;
    // The view is 2 * distance * tan(halfFov) units tall at this depth. At distance 30 with a 60
    // degree field that is about 34.6 units, so on a 1080 pixel screen a pixel is about 0.032
    // units and a 200 pixel slot about 6.4.
    const float unitsPerPixel = 2.0f * distance * std::tan(halfFov) / static_cast<float>(engine::Screen::height());
    const float slotUnits = screen.width * unitsPerPixel;
    for (engine::Transform* child : t.Children()) {
        float length = modelSize;
        if (length <= 0) {
            // One measurement is remembered together with its child, so a lone model is measured
            // once and a model swapped in is measured again.
            if (child != measured_) {
                measured_ = child;
                measuredLength_ = ModelLength(*child, renderers_);
            }
            length = measuredLength_;
        }
        // A model 4 units long in a slot 6.4 units wide is scaled by 1.6; one that states no
        // length keeps scale 1, which avoids dividing by zero.
        const float size = length > 0 ? slotUnits / length : 1.0f;
        child->SetLocalScale({size, size, size});
    }
}

// The meshes are collected afresh on each call, so a model added since the last frame is covered
// too. The overUi flag is only set here, not cleared.
void ModelOnUi::Show(bool shown) {
    renderers_.clear();
    GetSceneObject().GetComponentsInChildren(renderers_, true);
    for (engine::MeshRenderer* r : renderers_) {
        if (r->Enabled() != shown) r->SetEnabled(shown);
        if (overUi) r->overUi = true;
    }
    shown_ = shown;
}
