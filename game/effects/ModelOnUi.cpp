// Placing a model where its UI slot is.
#include "game/effects/ModelOnUi.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/components/Camera.h"

void ModelOnUi::DeclareFields(engine::FieldTable<ModelOnUi>& f) {
    f.Field("slot", &ModelOnUi::slot).Field("viewport", &ModelOnUi::viewport);
    f.Field("distance", &ModelOnUi::distance).Field("modelSize", &ModelOnUi::modelSize).Field("turn", &ModelOnUi::turn);
}

void ModelOnUi::LateUpdate() {
    engine::Camera* cam = engine::Camera::main();
    engine::RectTransform* rect = slot ? slot.Get() : GetSceneObject().GetComponent<engine::RectTransform>();
    if (!cam || !rect) {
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
    Show(inside);
    if (!inside) return;

    engine::Transform& t = GetTransform();
    t.SetPosition(cam->ScreenToWorldPoint({centre.x, centre.y, distance}));
    t.SetRotation(cam->GetTransform().Rotation() * engine::math::FromEuler(turn));
    // World units per screen pixel at the model's distance.
    const float halfFov = glm::radians(cam->fieldOfView) * 0.5f;
    const float unitsPerPixel = 2.0f * distance * std::tan(halfFov) / static_cast<float>(engine::Screen::height());
    const float size = modelSize > 0 ? screen.width * unitsPerPixel / modelSize : 1.0f;
    for (engine::Transform* child : t.Children()) child->SetLocalScale({size, size, size});
}

void ModelOnUi::Show(bool shown) {
    renderers_.clear();
    GetSceneObject().GetComponentsInChildren(renderers_, true);
    for (engine::MeshRenderer* r : renderers_) {
        if (r->Enabled() != shown) r->SetEnabled(shown);
    }
    shown_ = shown;
}
