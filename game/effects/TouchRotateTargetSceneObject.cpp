// One-finger turning of a model.
#include "game/effects/TouchRotateTargetSceneObject.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

// Each frame a lone moving finger is turned into a rotation of the target about its y axis, scaled
// by rotaSpeed and the frame time.
void TouchRotateTargetSceneObject::Update() {
    engine::SceneObject* t = target.Get();
    TouchRotate(t ? &t->GetTransform() : nullptr);
}

void TouchRotateTargetSceneObject::TouchRotate(engine::Transform*) {
    // A second finger stops the turning, so a two-finger gesture leaves the model still.
    if (engine::Input::touchCount() != 1) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    const float height = static_cast<float>(engine::Screen::height());
    // The top and bottom quarters belong to the buttons and labels.
    if (touch.phase != engine::TouchPhase::Moved || touch.position.y < 0.25f * height ||
        touch.position.y > 0.75f * height) {
        return;
    }
    // The target is looked up only once a drag counts, so a missing one is logged at the first
    // valid drag and not at start.
    engine::SceneObject* t = target.Get();
    if (!t) {
        if (!reportedNoTarget_) {
            engine::Debug::Log("TouchRotateTargetSceneObject on " + GetSceneObject().Path() + " has no target to turn");
            reportedNoTarget_ = true;
        }
        return;
    }
    // The minus sign turns the model against the axis: rotaSpeed 100, an axis of 0.5 and a 0.02
    // second frame give -1 degree.
    const float degrees = -rotaSpeed * engine::Input::GetAxis("Mouse X") * engine::Time::deltaTime();
    t->GetTransform().Rotate({0, degrees, 0});
}
