// The tile a sea child belongs to.
#include "game/battle/CollderTop.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

// Looks for a LoopFloor on the direct parent alone, once; without one loopFloor is null and a log
// line names the object.
void CollderTop::Start() {
    engine::SceneObject* parent = GetSceneObject().Parent();
    loopFloor = parent ? parent->GetComponent<LoopFloor>() : nullptr;
    if (!loopFloor) engine::Debug::Log("CollderTop on " + GetSceneObject().Name() + ": its parent has no LoopFloor");
}
