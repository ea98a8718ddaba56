// The player's ship: steered by the on-screen stick, its hit-point bar kept
// beside it on screen, repaired and paid by pick-ups, and its sinking ends
// the battle with the result screen.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/battle/JoyStick.h"
#include "game/battle/Ship.h"

class PlayerControl : public Ship {
public:
    static constexpr const char* JoyStickPath = "GameUICanvas/PlayingUI/JoyStick";

    engine::Ref<JoyStick> m_JoyStick;
    float js_Angle = 0;
    engine::Transform* m_Transform = nullptr;
    engine::Ref<engine::SceneObject> getGoldNuberNode;
    engine::Ref<engine::Animator> getGoldNumberAnimator;
    engine::Ref<engine::Text> getGoldNumberText;
    float HPUIUpD_Value = 0;
    float getGoldNumberUpD_Value = 0;
    engine::Ref<engine::ParticleSystem> getGoldParticle;
    engine::Ref<engine::ParticleSystem> getLifeParticle;
    engine::RoutineHandle playerDeathTimerCoroutine;

    static void DeclareFields(engine::FieldTable<PlayerControl>& f);

    void Awake() override;
    void Start() override { InitialData(); }
    void Update() override;
    void FixedUpdate() override;

    void SpecialData(int shipDataHP, int shipDataMoveSpeed, float shipDataAttackTime, int shipDataAttackDis,
                     int shipDataGunAttack, int shipDataGunFireMode);
    void Death() override;
    void GetGoldReward(int getGoldNumber);
    void GetLifeReward();
    // A hit buzzes the phone; the one that sinks the ship leaves that to the
    // sinking's longer shake.
    void PlayerDamage(int shellDamage);

private:
    void InitialData();
    void MovePlayer();
    void ShowFollowPlayerUI();
    engine::Routine DeathTime() override;
};
