// The shared ship: gun groups, volleys, hits, sinking and the chase.
#include "game/battle/Ship.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/components/TrailRenderer.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/GameControl.h"
#include "game/battle/BattleSound.h"
#include "game/battle/PoolManager.h"
#include "game/battle/ShellEnemy.h"
#include "game/battle/ShellPlayer.h"
#include "game/battle/ShipWreck.h"

// Runs a warship's firing, damage, sinking and pursuit. SetUpGunGroups needs gunTotalNode set and
// must run before Attack has any effect, since it creates the timers GunFire tests. Both firing
// modes end in FireOneGun, which takes a shell from the pool, resets it and launches it. Damage
// leads to Death once the hit points are gone; Death clears isAlive, which shuts off Attack and
// Move, and DeathTime returns the ship to its pool after the death effect.
void Ship::DeclareFields(engine::FieldTable<Ship>& f) {
    f.Field("isAlive", &Ship::isAlive).Field("targetTag", &Ship::targetTag).Field("OneselfPath", &Ship::OneselfPath);
    f.Field("shipHP", &Ship::shipHP).Field("moveSpeed", &Ship::moveSpeed).Field("rotaSpeed", &Ship::rotaSpeed);
    f.Field("gunAttack", &Ship::gunAttack).Field("gunFireMode", &Ship::gunFireMode);
    f.Field("gunAttackDistance", &Ship::gunAttackDistance).Field("gunAttackTime", &Ship::gunAttackTime);
    f.Field("dropGold", &Ship::dropGold).Field("shipHPMax", &Ship::shipHPMax);
    f.Field("oneGunFireCD", &Ship::oneGunFireCD).Field("launchForce", &Ship::launchForce);
}

// Null when either the child or its particle system is missing, so the result has to be tested
// before use.
engine::ParticleSystem* Ship::ChildParticles(const char* path) const {
    engine::SceneObject* child = GetSceneObject().FindChild(path);
    return child ? child->GetComponent<engine::ParticleSystem>() : nullptr;
}

void Ship::SetChildActive(const char* path, bool active) const {
    if (engine::SceneObject* child = GetSceneObject().FindChild(path)) child->SetActive(active);
}

void Ship::SetHullColliderEnabled(bool enabled) const {
    // The hull is the box on the ship's own object; the range boxes sit on
    // the gun groups below it.
    if (auto* hull = GetSceneObject().GetComponent<engine::BoxCollider>()) hull->SetEnabled(enabled);
}

void Ship::SetUpGunGroups(float topSecondsPerGun, float sideSecondsPerGun) {
    if (!gunTotalNode) {
        engine::Debug::Log(GetSceneObject().Path() + " has no GunTotalNode: it has no guns");
        return;
    }
    SetUpGroup("GunTop", gunTop, gunTopArray, gunTopCollider, gunCDTimerTop_0, gunCDTimerTop_1, topSecondsPerGun);
    SetUpGroup("GunLeft", gunLeft, gunLeftArray, gunLeftCollider, gunCDTimerLeft_0, gunCDTimerLeft_1, sideSecondsPerGun);
    SetUpGroup("GunRight", gunRight, gunRightArray, gunRightCollider, gunCDTimerRight_0, gunCDTimerRight_1,
               sideSecondsPerGun);
}

void Ship::SetUpGroup(const char* name, engine::Transform*& group, std::vector<engine::Transform*>& guns,
                      engine::Ref<engine::BoxCollider>& collider, std::optional<CountDownTimer>& timer0,
                      std::optional<CountDownTimer>& timer1, float secondsPerGun) {
    engine::Transform* found = gunTotalNode->Find(name);
    // A match deeper in the tree is refused: the group must sit directly under gunTotalNode.
    // Returning here creates no timers, and without them GunFire ignores the group.
    if (!found || found->Parent() != gunTotalNode) return;
    group = found;
    collider = found->Owner().GetComponent<engine::BoxCollider>();
    if (collider) {
        // The box starts at the group's node and reaches forward: a gunAttackDistance of 40 gives
        // centre z 20 and length 40, covering z 0 to 40. Width and height stay as the template set
        // them.
        collider->center = {0, 0, gunAttackDistance * 0.5f};
        collider->size = {collider->size.x, collider->size.y, gunAttackDistance};
    } else {
        engine::Debug::Log(found->Owner().Path() + " has no attack-range box: the group never fires");
    }
    guns.assign(found->Children().begin(), found->Children().end());
    if (static_cast<int>(guns.size()) > MaxGunsPerGroup) {
        engine::Debug::Log(found->Owner().Path() + " has more guns than a group can fire; the first " +
                           std::to_string(MaxGunsPerGroup) + " fire");
        // Fire_1 uses positions in this list as values in a GunOrder, so the list must not outgrow
        // that buffer.
        guns.resize(MaxGunsPerGroup);
    }
    timer0.emplace(gunAttackTime, false, true);
    // Counted after the trim, so silent guns add no waiting: 20 nodes at 0.5 seconds per gun give
    // 16 * 0.5 = 8 seconds, not 10.
    timer1.emplace(secondsPerGun * static_cast<float>(guns.size()), false, true);
}

void Ship::Attack(int attackDirection) {
    if (!isAlive) return;
    switch (attackDirection) {
        case 0: GunFire(gunTopArray, gunCDTimerTop_0, gunCDTimerTop_1); break;
        case 1: GunFire(gunLeftArray, gunCDTimerLeft_0, gunCDTimerLeft_1); break;
        case 2: GunFire(gunRightArray, gunCDTimerRight_0, gunCDTimerRight_1); break;
        default: break;
    }
}

void Ship::GunFire(const std::vector<engine::Transform*>& gunNodeArray, std::optional<CountDownTimer>& CDTime_0,
                   std::optional<CountDownTimer>& CDTime_1) {
    // A group that was never set up has no timers and never fires.
    if (!CDTime_0 || !CDTime_1) return;
    if (gunFireMode == 0) {
        if (!CDTime_0->IsTimeUp()) return;
        // The cool-down restarts before the guns fire, so a volley for which the pool has no
        // shells still uses it up.
        CDTime_0->Start();
        Fire_0(gunNodeArray);
    }
    if (gunFireMode == 1 && CDTime_1->IsTimeUp()) {
        CDTime_1->Start();
        // The three groups share this handle, so it refers to the volley started last.
        oneGunFireCoroutine = StartRoutine(Fire_1(gunNodeArray));
    }
}

void Ship::Fire_0(const std::vector<engine::Transform*>& gunNodeArray) {
    for (engine::Transform* gun : gunNodeArray) FireOneGun(*gun, true);
}

// The gun list is held by reference across the waits, so it must outlive the volley and keep its
// size. GunFire passes the ship's own member vectors, which SetUpGroup fills beforehand.
engine::Routine Ship::Fire_1(const std::vector<engine::Transform*>& gunNodeArray) {
    // The order lives in the routine's own (pooled) frame: each group's
    // volley keeps its shuffle while other volleys of the ship run.
    GunOrder order;
    // Asking for as many values as there are guns gives a full shuffle: each gun fires once per
    // volley.
    const int count = MakeRandom(static_cast<int>(gunNodeArray.size()), static_cast<int>(gunNodeArray.size()), order);
    for (int i = 0; i < count; ++i) {
        FireOneGun(*gunNodeArray[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])], false);
        // With oneGunFireCD at 0.2, four guns fire at about 0, 0.2, 0.4 and 0.6 seconds. The wait
        // also follows the last gun.
        co_await engine::WaitForSeconds(oneGunFireCD);
    }
}

void Ship::FireOneGun(engine::Transform& gun, bool volley) {
    if (engine::SceneObject* fx = gun.Owner().FindChild("FireFx")) {
        if (auto* particles = fx->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
    PoolManager* pools = PoolManager::GetInstance();
    engine::SceneObject* shell = pools ? pools->Spawn(stringGunshellName) : nullptr;
    if (!shell) {
        engine::Debug::Log("no shell from pool '" + stringGunshellName + "': " + GetSceneObject().Path() +
                           " holds its fire");
        return;
    }
    engine::Transform& t = shell->GetTransform();
    // The shell is moved to the gun before its trail is enabled, so the trail does not stretch
    // from wherever the pooled shell last lay.
    t.SetPosition(gun.Position());
    t.SetRotation(gun.Rotation());
    Shell* kind = nullptr;
    // The pool's name decides which component to look for; a name other than the player's path is
    // treated as an enemy shell.
    if (stringGunshellName == PlayerShellPath) {
        kind = shell->GetComponent<ShellPlayer>();
    } else {
        kind = shell->GetComponent<ShellEnemy>();
    }
    // Pooled shells are reused, so the damage is written again for each shot rather than kept from
    // the last one.
    if (kind) kind->shellDamage = gunAttack;
    // From here the shell's earlier hit is undone: HaltOnTarget left it without trail or model and
    // stopped in place.
    if (auto* trail = shell->GetComponent<engine::TrailRenderer>()) trail->SetEnabled(true);
    auto* body = shell->GetComponent<engine::Rigidbody>();
    if (body) body->useGravity = true;
    if (engine::SceneObject* model = shell->FindChild("ShellModel")) model->SetActive(true);
    if (auto* sphere = shell->GetComponent<engine::SphereCollider>()) sphere->SetEnabled(true);
    // launchForce is used as a speed, not a force: it sets the velocity outright along the gun's
    // forward axis, replacing any left from the last flight, and the shell's mass plays no part.
    if (body) body->velocity = launchForce * gun.Forward();

    BattleSound* sound = BattleSound::Current();
    // The shell is already on its way, so returning here costs nothing but the sound.
    if (!sound || !sound->EffectsOn()) return;
    // A whole-group volley uses the ship's one sound source, while guns fired one by one use their
    // own.
    if (volley) {
        if (gunFireSound) gunFireSound->Play();
    } else if (engine::SceneObject* source = gun.Owner().FindChild("GunFireSound")) {
        if (auto* audio = source->GetComponent<engine::AudioSource>()) audio->Play();
    }
}

// Draws from a shrinking list, which rules out duplicates without retries. With maxValue 4 the
// candidates are 0 1 2 3; drawing k = 1 yields 1 and leaves 0 2 3, so drawing k = 1 again yields
// 2. Both arguments are first cut to the buffer's size.
int Ship::MakeRandom(int maxValue, int number, GunOrder& result) {
    if (maxValue > MaxGunsPerGroup) maxValue = MaxGunsPerGroup;
    if (number > maxValue) number = maxValue;
    GunOrder candidates;
    for (int i = 0; i < maxValue; ++i) candidates[static_cast<std::size_t>(i)] = i;
    for (int i = 0; i < number; ++i) {
        // Only the first maxValue - i candidates are still unused, so k has to stay below that
        // bound.
        const int k = engine::Random::Range(0, maxValue - i);
        result[static_cast<std::size_t>(i)] = candidates[static_cast<std::size_t>(k)];
        for (int j = k; j < maxValue - i - 1; ++j) {
            candidates[static_cast<std::size_t>(j)] = candidates[static_cast<std::size_t>(j + 1)];
        }
    }
    // A negative request skips the drawing loop and is reported as nothing written.
    return number < 0 ? 0 : number;
}

// Also clamps shipHP itself to zero, not just the value shown, and does so even when there is no
// slider.
void Ship::RefreshUIHP() {
    if (shipHP > 0) {
        if (shipHPSlider) shipHPSlider->SetValue(static_cast<float>(shipHP));
    } else {
        shipHP = 0;
        if (shipHPSlider) shipHPSlider->SetValue(0);
    }
}

void Ship::Damage(int value) {
    shipHP -= value;
    // The bar is refreshed before the death test. A player with 30 points hit for 50 goes to -20
    // and is clamped to 0, which still counts as sunk; ships without the tag keep the negative
    // value.
    if (GetSceneObject().CompareTag("Player")) RefreshUIHP();
    if (shipHP <= 0 || !isAlive) Death();
}

void Ship::Death() {
    // Cleared first, so the ship neither fires nor steers while its death effect plays.
    isAlive = false;
    if (EnemyControl* spawner = EnemyControl::Instance.Get()) {
        spawner->currentEnemyNumber -= 1;
        spawner->correntWaveEnemySum -= 1;
    } else {
        engine::Debug::Log(GetSceneObject().Path() + " sank with no wave spawner to count it");
    }
    // The ship stays in the scene for the length of its effect, so its hull must stop taking
    // contacts now.
    SetHullColliderEnabled(false);
    deathTimerCoroutine = StartRoutine(DeathTime());
}

engine::Routine Ship::DeathTime() {
    if (deathFX) deathFX->Play();
    // The live model gives way to the wreck's copy, which SinkWreck shows in the same step, before
    // the routine first waits.
    SetChildActive("ShipModel", false);
    SetChildActive("SprayFxTop", false);
    SinkWreck();
    if (m_Agent) m_Agent->SetEnabled(false);
    DropReward();
    // Pooling waits for the effect, since the effect and the wreck belong to this ship and would
    // vanish with it. With no effect the wait is zero seconds.
    co_await engine::WaitForSeconds(deathFX ? deathFX->duration : 0.0f);
    DestroyEnemy(OneselfPath);
    StopRoutine(deathTimerCoroutine);
}

void Ship::SinkWreck() const {
    // This is the same duration DeathTime waits for, so the wreck's descent and the ship's return
    // to the pool end together.
    if (ShipWreck* wreck = GetSceneObject().GetComponent<ShipWreck>()) wreck->Sink(deathFX ? deathFX->duration : 0.0f);
}

// The path names the pool that takes the ship back; Move and DeathTime both pass OneselfPath. With
// no pool manager the ship stays in the scene.
void Ship::DestroyEnemy(const std::string& enemyPrefabPath) {
    SetChildActive("SprayFxTop/Trail", false);
    if (PoolManager* pools = PoolManager::GetInstance()) pools->UnSpawn(enemyPrefabPath, &GetSceneObject());
}

void Ship::DropReward() {
    const int r = engine::Random::Range(0, 100);
    GameControl* control = GameControl::Instance.Get();
    if (!control) {
        engine::Debug::Log(GetSceneObject().Path() + " sank with no battle set-up to drop a pick-up");
        return;
    }
    // A roll of 0 to 60 drops gold and 81 to 90 drops a life pick-up; 61 to 80 and anything above
    // 90 drop nothing. Both kinds are handed dropGold.
    if (r <= 60) {
        control->CreateReward(control->rewardGoldPath, GetTransform(), dropGold);
    } else if (r >= 81 && r <= 90) {
        control->CreateReward(control->rewardLifePath, GetTransform(), dropGold);
    }
}

void Ship::Move(engine::Transform* target) {
    if (!isAlive || !target) return;
    engine::Transform& self = GetTransform();
    const engine::Vec3 targetPosition = target->Position();
    const float d = glm::distance(targetPosition, self.Position());
    // The agent can only steer while it stands on the navigation mesh. Off it, the ship goes
    // straight to its pool, with no death effect, wreck or pick-up.
    if (m_Agent && m_Agent->isOnNavMesh()) {
        m_Agent->SetDestination(targetPosition);
    } else {
        if (EnemyControl* spawner = EnemyControl::Instance.Get()) spawner->currentEnemyNumber -= 1;
        DestroyEnemy(OneselfPath);
    }
    // The crowd's own test: a ship it has parked is turned here, never left
    // idle a hair outside the distance.
    const float stopping = m_Agent ? m_Agent->stoppingDistance : 0.0f;
    if (engine::NavAgent::IsWithinStoppingDistance(d, stopping) && isAlive) {
        const engine::Vec3 toTarget = targetPosition - self.Position();
        // At almost the same spot there is no direction to face, so the ship keeps its heading.
        if (glm::length(toTarget) > 1e-5f) {
            const engine::Quat facing = engine::math::LookRotation(toTarget);
            // The elapsed seconds are read as radians, which caps the turn at one radian, about
            // 57.3 degrees, per second: a 0.02 second frame allows about 1.15 degrees.
            const float maxDegrees = glm::degrees(engine::Time::deltaTime());
            self.SetRotation(engine::math::RotateTowards(self.Rotation(), facing, maxDegrees));
        }
    }
    const engine::Vec3 p = self.Position();
    // Height is put back to 0 on each call, whatever steering did to it.
    self.SetPosition({p.x, 0, p.z});
}
