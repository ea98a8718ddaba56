// A gun's shell: the physics carries it; on touching a ship of the other
// side or the sea it stops, hides, plays its effect and, once the effect
// has played out, goes back to its pool.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/TrailRenderer.h"

class Shell : public engine::Behaviour {
public:
    std::string targetName;
    engine::Ref<engine::ParticleSystem> hitFX;
    engine::Ref<engine::ParticleSystem> endWaterFX;
    int shellDamage = 0;
    std::string prefabPath;
    engine::RoutineHandle RoutineFXTimeDestroy;

    static void DeclareFields(engine::FieldTable<Shell>& f) { f.Field("shellDamage", &Shell::shellDamage); }

    void Start() override;

    void OnTriggerEnterSea(engine::Collider* other);
    void DestroyShell(std::string_view prefabPath);
    engine::Routine FXTimeDestroy(engine::ParticleSystem* FX, std::string_view prefabPath);

protected:
    // The kind's creation step: its target tag and pool.
    void SetUpKind(std::string_view target, std::string_view pool);
    // A target ship was struck: effect, no trail, no model, halted where it
    // is. The collider stays on, so a ship sailing into it is struck too.
    void HaltOnTarget();

private:
    void FindEffects();
    void Halt();

    engine::Rigidbody* body_ = nullptr;
    engine::SphereCollider* collider_ = nullptr;
    engine::TrailRenderer* trail_ = nullptr;
    engine::SceneObject* model_ = nullptr;
};
