// A pick-up floating where an enemy sank: collected by sailing into it, or
// gone by itself after 5 seconds; either way it plays its collection effect
// and goes back to its pool.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/render/components/ParticleSystem.h"

class RewardClass : public engine::Behaviour {
public:
    engine::Transform* m_Transform = nullptr;
    int rewardValue = 0;
    engine::Ref<engine::SceneObject> ModelNodel;
    engine::Ref<engine::ParticleSystem> getParticle;
    engine::Ref<engine::SceneObject> idelParticle;
    engine::Ref<engine::BoxCollider> m_BoxCollider;
    engine::RoutineHandle GetRewardCoroutine;
    engine::RoutineHandle SelfDestructionCoroutine;

    static void DeclareFields(engine::FieldTable<RewardClass>& f) { f.Field("rewardValue", &RewardClass::rewardValue); }

    void Awake() override;

    engine::Routine GetReward(std::string_view rewardPath);
    void DestroyReward(std::string_view rewardPath);
    engine::Routine SelfDestructionDestroy(std::string_view rewardPath);
};
