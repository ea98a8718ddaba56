// Behaviour state changes and routine shortcuts.
#include "engine/core/Behaviour.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Reaches the scene through the owner and turns changes of the enabled flag into hooks: enabling
// goes through the scene's Wake, disabling calls OnDisable here. Routines are kept by the scene's
// scheduler under this behaviour. The getters and stop calls need an owner.
Transform& Behaviour::GetTransform() const { return owner_->GetTransform(); }

Scene& Behaviour::GetScene() const { return owner_->GetScene(); }

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Under an inactive object only the flag changes; no hook runs.
    if (!owner_ || !owner_->ActiveInHierarchy()) return;
    if (enabled) {
        owner_->GetScene().Wake(this);
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string_view name) {
    if (!IsActiveAndEnabled()) return {};
    return owner_->GetScene().Routines().Start(this, std::move(routine), name);
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    owner_->GetScene().Routines().Stop(handle);
    // Emptied so the caller's handle no longer names the stopped routine.
    handle = {};
}

void Behaviour::StopRoutine(std::string_view name) { owner_->GetScene().Routines().StopNamed(this, name); }

void Behaviour::StopAllRoutines() { owner_->GetScene().Routines().StopAll(this); }

}  // namespace engine
