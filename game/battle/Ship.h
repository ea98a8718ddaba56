// What every warship of the battle shares, the player's and the enemies':
// hit points, three gun groups with their cool-downs and two ways of firing,
// taking hits, sinking with a chance of a pick-up, and the chase.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectDesc.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/nav/components/NavComponents.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "game/battle/CountDownTimer.h"

class Ship : public engine::Behaviour {
public:
    // A group fires at most this many guns; a template with more logs it at
    // set-up and the extra nodes stay silent. Volleys shuffle into a fixed
    // buffer of this size, so firing allocates nothing.
    static constexpr int MaxGunsPerGroup = 16;
    using GunOrder = std::array<int, MaxGunsPerGroup>;

    static constexpr const char* PlayerShellPath = "Prefabs/GunShell_Player_01";
    static constexpr const char* EnemyShellPath = "Prefabs/GunShell_Enemy_01";
    static constexpr const char* ShellTemplatePath = "Prefabs/GunShell";
    // Room kept for a template path (the content's are under 32 characters).
    static constexpr std::size_t PathRoom = 64;

    bool isAlive = false;
    std::string targetTag;
    engine::Ref<engine::NavMeshAgent> m_Agent;
    std::string OneselfPath;
    engine::Ref<engine::Rigidbody> shipRigidbody;
    std::string shipID;
    int shipHP = 0;
    int moveSpeed = 0;
    int rotaSpeed = 0;
    int gunAttack = 0;
    int gunFireMode = 0;
    float gunAttackDistance = 0;
    float gunAttackTime = 0;
    int dropGold = 0;
    int shipHPMax = 0;
    engine::Ref<engine::Slider> shipHPSlider;
    engine::RoutineHandle deathTimerCoroutine;
    std::shared_ptr<const engine::TemplateDesc> gunShell;
    std::string stringGunshellName;
    // Gun nodes are parts of this ship and live exactly as long as it.
    engine::Transform* gunTotalNode = nullptr;
    engine::Transform* gunTop = nullptr;
    std::vector<engine::Transform*> gunTopArray;
    engine::Ref<engine::BoxCollider> gunTopCollider;
    int gunTopShellNumber = 0;
    engine::Transform* gunLeft = nullptr;
    std::vector<engine::Transform*> gunLeftArray;
    engine::Ref<engine::BoxCollider> gunLeftCollider;
    int gunLeftShellNumber = 0;
    engine::Transform* gunRight = nullptr;
    std::vector<engine::Transform*> gunRightArray;
    engine::Ref<engine::BoxCollider> gunRightCollider;
    std::optional<CountDownTimer> gunCDTimerTop_0;
    std::optional<CountDownTimer> gunCDTimerTop_1;
    std::optional<CountDownTimer> gunCDTimerLeft_0;
    std::optional<CountDownTimer> gunCDTimerLeft_1;
    std::optional<CountDownTimer> gunCDTimerRight_0;
    std::optional<CountDownTimer> gunCDTimerRight_1;
    float oneGunFireCD = 0;
    engine::RoutineHandle oneGunFireCoroutine;
    float launchForce = 0;
    engine::Ref<engine::ParticleSystem> gunFireFx;
    engine::Ref<engine::ParticleSystem> deathFX;
    engine::Ref<engine::ParticleSystem> waterFX;
    engine::Ref<engine::AudioSource> gunFireSound;

    static void DeclareFields(engine::FieldTable<Ship>& f);

    // 0 top, 1 left, 2 right; fires the group when its cool-down allows.
    void Attack(int attackDirection);
    void RefreshUIHP();
    virtual void Death();

    // `number` distinct values of 0 .. maxValue - 1 in random order, written
    // to the front of `result`; returns how many were written.
    static int MakeRandom(int maxValue, int number, GunOrder& result);

protected:
    void Move(engine::Transform* target);
    void Damage(int value);
    // Finds the three groups under gunTotalNode, sizes their range boxes
    // and starts their timers; a group's mode-1 cool-down is its number of
    // guns times the kind's seconds per gun (top and sides apart).
    void SetUpGunGroups(float topSecondsPerGun, float sideSecondsPerGun);
    virtual engine::Routine DeathTime();
    void DestroyEnemy(const std::string& enemyPrefabPath);
    void DropReward();
    engine::ParticleSystem* ChildParticles(const char* path) const;
    void SetChildActive(const char* path, bool active) const;
    void SetHullColliderEnabled(bool enabled) const;
    // The hull has just been hidden: its wreck goes down through the death
    // effect, taking the guns with it.
    void SinkWreck() const;

private:
    void SetUpGroup(const char* name, engine::Transform*& group, std::vector<engine::Transform*>& guns,
                    engine::Ref<engine::BoxCollider>& collider, std::optional<CountDownTimer>& timer0,
                    std::optional<CountDownTimer>& timer1, float secondsPerGun);
    void GunFire(const std::vector<engine::Transform*>& gunNodeArray, std::optional<CountDownTimer>& CDTime_0,
                 std::optional<CountDownTimer>& CDTime_1);
    void Fire_0(const std::vector<engine::Transform*>& gunNodeArray);
    engine::Routine Fire_1(const std::vector<engine::Transform*>& gunNodeArray);
    void FireOneGun(engine::Transform& gun, bool volley);
};
