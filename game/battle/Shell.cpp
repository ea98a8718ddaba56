// What a shell does when it strikes a ship or falls into the sea.
#include "game/battle/Shell.h"

#include "engine/core/Log.h"
#include "game/battle/PoolManager.h"

// Ends a shell's flight and returns it to its pool. SetUpKind has to run before any strike, as it
// stores the pool path and finds the parts that Halt switches off. A hit on a ship goes through
// HaltOnTarget and a fall into the sea through OnTriggerEnterSea. Both play their effect, stop the
// shell and leave FXTimeDestroy to give it back.
void Shell::SetUpKind(std::string_view target, std::string_view pool) {
    targetName.assign(target);
    prefabPath.assign(pool);
    engine::SceneObject& self = GetSceneObject();
    body_ = self.GetComponent<engine::Rigidbody>();
    collider_ = self.GetComponent<engine::SphereCollider>();
    trail_ = self.GetComponent<engine::TrailRenderer>();
    model_ = self.FindChild("ShellModel");
    if (!body_ || !collider_ || !trail_ || !model_) {
        engine::Debug::Log("Shell " + self.Name() +
                           ": the template lacks its rigid body, sphere collider, trail or \"ShellModel\"; those parts "
                           "are left alone");
    }
}

void Shell::Start() { FindEffects(); }

// Looks both effects up afresh, so running it at a contact and again from Start does no harm.
void Shell::FindEffects() {
    engine::SceneObject& self = GetSceneObject();
    engine::SceneObject* hit = self.FindChild("HitFX");
    engine::SceneObject* splash = self.FindChild("EndWaterFX");
    hitFX = hit ? hit->GetComponent<engine::ParticleSystem>() : nullptr;
    endWaterFX = splash ? splash->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!hitFX || !endWaterFX)
        engine::Debug::Log("Shell " + self.Name() +
                           ": \"HitFX\" or \"EndWaterFX\" has no particle system; a spent shell goes back at once");
}

void Shell::Halt() {
    if (trail_) trail_->SetEnabled(false);
    if (body_) {
        // Gravity goes off along with the speed, or the halted shell would start falling again.
        body_->useGravity = false;
        body_->velocity = engine::Vec3(0);
    }
    // Only the model is hidden; the shell's own object stays active so that its effect can play
    // on.
    if (model_) model_->SetActive(false);
}

void Shell::HaltOnTarget() {
    // A contact in the same frame as the firing comes before the first frame's set-up.
    if (!HasStarted()) FindEffects();
    if (engine::ParticleSystem* fx = hitFX.Get()) fx->Play();
    Halt();
    RoutineFXTimeDestroy = StartRoutine(FXTimeDestroy(hitFX.Get(), prefabPath));
}

void Shell::OnTriggerEnterSea(engine::Collider* other) {
    if (!other || !other->GetSceneObject().CompareTag("Sea")) return;
    if (!HasStarted()) FindEffects();
    if (engine::ParticleSystem* fx = endWaterFX.Get()) fx->Play();
    Halt();
    // Prevents further contacts while the splash plays.
    if (collider_) collider_->SetEnabled(false);
    RoutineFXTimeDestroy = StartRoutine(FXTimeDestroy(endWaterFX.Get(), prefabPath));
}

void Shell::DestroyShell(std::string_view path) {
    if (PoolManager* pools = PoolManager::GetInstance()) pools->UnSpawn(path, &GetSceneObject());
}

engine::Routine Shell::FXTimeDestroy(engine::ParticleSystem* FX, std::string_view path) {
    // The effect is read only before the wait, so the pointer need not stay valid through it.
    // Without one the wait is zero.
    co_await engine::WaitForSeconds(FX ? FX->duration : 0.0f);
    DestroyShell(path);
    StopRoutine(RoutineFXTimeDestroy);
}
