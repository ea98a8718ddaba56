// The collection and lifetime routines shared by both kinds of pick-up.
#include "game/battle/RewardClass.h"

#include "engine/core/Log.h"
#include "game/battle/PoolManager.h"

namespace {
// Takes a pick-up from collection or expiry back to its pool. SelfDestructionDestroy waits out the
// lifetime and then starts GetReward, the same routine a collection starts. GetReward plays the
// effect and calls DestroyReward once it has finished.
constexpr float kLifetimeSeconds = 5.0f;
}  // namespace

void RewardClass::Awake() {
    m_Transform = &GetTransform();
    engine::SceneObject& self = GetSceneObject();
    engine::SceneObject* fx = self.FindChild("GetFX");
    getParticle = fx ? fx->GetComponent<engine::ParticleSystem>() : nullptr;
    ModelNodel = self.FindChild("RewardModel");
    idelParticle = self.FindChild("IdelParticle");
    m_BoxCollider = self.GetComponent<engine::BoxCollider>();
    if (!getParticle || !ModelNodel || !idelParticle || !m_BoxCollider) {
        engine::Debug::Log("Pick-up " + self.Name() +
                           ": the template lacks \"GetFX\" with a particle system, \"RewardModel\", \"IdelParticle\" "
                           "or its box collider; "
                           "those parts are left alone");
    }
}

// The path is only a view, so its text must outlive the wait.
engine::Routine RewardClass::GetReward(std::string_view rewardPath) {
    if (engine::ParticleSystem* fx = getParticle.Get()) fx->Play();
    if (engine::SceneObject* idle = idelParticle.Get()) idle->SetActive(false);
    if (engine::SceneObject* model = ModelNodel.Get()) model->SetActive(false);
    // With the box off, the ship cannot trigger the pick-up again while the effect plays. These
    // parts stay off in the pooled clone, so its next use has to switch them on.
    if (engine::BoxCollider* box = m_BoxCollider.Get()) box->SetEnabled(false);
    co_await engine::WaitForSeconds(getParticle ? getParticle->duration : 0.0f);
    DestroyReward(rewardPath);
    StopRoutine(GetRewardCoroutine);
}

void RewardClass::DestroyReward(std::string_view rewardPath) {
    if (PoolManager* pools = PoolManager::GetInstance()) pools->UnSpawn(rewardPath, &GetSceneObject());
    // Also ends a lifetime timer still running: collected at 2 seconds with a 1-second effect, the
    // clone is back at 3, and the timer must not fire at 5.
    StopAllRoutines();
}

engine::Routine RewardClass::SelfDestructionDestroy(std::string_view rewardPath) {
    co_await engine::WaitForSeconds(kLifetimeSeconds);
    GetRewardCoroutine = StartRoutine(GetReward(rewardPath));
}
