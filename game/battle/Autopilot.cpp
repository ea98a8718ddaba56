// The autopilot's steering through the stick and its tally of the run.
#include "game/battle/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/components/NavComponents.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "game/battle/BattleHud.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/JoyStick.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/RewardClass.h"
#include "game/battle/Shell.h"

namespace {

// Steers the player's ship by writing the stick's axis, and tallies the run by watching the
// objects under GameRoot. Each Update sums weighted directions from enemies, shells, pick-ups and
// islands, then turns the stick towards the sum at a limited rate. LateUpdate runs Count, which
// sorts the objects into tracked_; Desired only reads that table, so a new object affects steering
// from the Update after it was first counted. Steering is done on the ground plane, where a Vec2's
// y holds the world's z.
engine::Vec2 Ground(const engine::Vec3& v) { return {v.x, v.z}; }

// Gives zero for a vector too short to have a direction, which avoids dividing by zero.
engine::Vec2 Normalized(const engine::Vec2& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : engine::Vec2{0, 0};
}

}  // namespace

Autopilot* Autopilot::AttachTo(engine::Scene& scene, std::uint64_t seed) {
    engine::SceneObject* object = scene.CreateObject("Autopilot");
    Autopilot* pilot = object->AddComponent<Autopilot>();
    pilot->tally_.seed = seed;
    return pilot;
}

void Autopilot::Start() {
    Instance = this;
    startTime_ = engine::Time::time();
    engine::Scene& scene = GetScene();
    gameRoot_ = scene.FindByName("GameRoot", true);
    if (!gameRoot_) engine::Debug::Log("autopilot: no GameRoot in this scene; it sees no enemies, shells or pick-ups");
    // Islands are gathered once, so one created later is not avoided; whether each is active is
    // checked anew in Desired.
    for (engine::Transform* root : scene.Roots()) root->Owner().GetComponentsInChildren(islands_, true);
    tracked_.reserve(4096);
    if (!FindPlayer()) engine::Debug::Log("autopilot: no player ship tagged Player; it has nothing to steer");
}

// Searches until a ship with a PlayerControl turns up, then answers from the stored pointers. The
// Ref is tested along with the raw pointer, so a lost ship starts a new search.
bool Autopilot::FindPlayer() {
    if (player_ && playerControl_) return true;
    engine::SceneObject* player = GetScene().FindWithTag("Player");
    PlayerControl* control = player ? player->GetComponent<PlayerControl>() : nullptr;
    if (!control) return false;
    player_ = player;
    playerControl_ = control;
    stick_ = control->m_JoyStick.Get();
    return true;
}

// Finds or builds the entry for an object, growing the table to fit: slot 5000 needs 5001 entries.
// The returned reference holds only until the next call, which may move the table.
Autopilot::Tracked& Autopilot::Track(engine::SceneObject& object) {
    const std::size_t slot = object.Id().index;
    if (slot >= tracked_.size()) tracked_.resize(slot + 1);
    Tracked& t = tracked_[slot];
    if (t.object == &object) return t;
    // Clears `last` as well, so a new object in a reused slot does not inherit the old one's
    // state.
    t = Tracked{};
    t.object = &object;
    if (Enemy* enemy = object.GetComponent<Enemy>()) {
        t.kind = Kind::Enemy;
        t.enemy = enemy;
    } else if (Shell* shell = object.GetComponent<Shell>()) {
        t.kind = shell->targetName == "Player" ? Kind::EnemyShell : Kind::PlayerShell;
        t.model = object.FindChild("ShellModel");
        t.body = object.GetComponent<engine::Rigidbody>();
    } else if (RewardClass* reward = object.GetComponent<RewardClass>()) {
        t.kind = Kind::Reward;
        t.reward = reward;
    }
    return t;
}

void Autopilot::Update() {
    if (!steer || !FindPlayer() || !stick_ || !playerControl_->isAlive) return;
    const engine::Transform& ship = player_->GetTransform();
    const engine::Vec2 heading = Normalized(Ground(ship.Forward()));
    float throttle = 1;
    const engine::Vec2 desired = Desired(Ground(ship.Position()), heading, throttle);
    // Opposing pulls can cancel out; the ship then holds its heading.
    stickAxis_ = TurnStick(stickAxis_, glm::length(desired) > 1e-3f ? Normalized(desired) : heading);
    // stickAxis_ stays at unit length and only the written axis is scaled, so throttle does not
    // disturb the turning.
    JoyStick::axis = stickAxis_ * throttle;
    stick_->isDown = true;
}

// Adds up pulls and pushes without normalising them, so their weights decide which wins. Only the
// direction of the result matters; speed goes out through `throttle`.
engine::Vec2 Autopilot::Desired(const engine::Vec2& position, const engine::Vec2& heading, float& throttle) const {
    const float range = playerControl_->gunAttackDistance > 0 ? playerControl_->gunAttackDistance : 20.0f;
    const bool hurt = playerControl_->shipHPMax > 0 &&
                      static_cast<float>(playerControl_->shipHP) < hurtShare * static_cast<float>(playerControl_->shipHPMax);
    engine::Vec2 desired{0, 0};
    engine::Vec2 dodge{0, 0};
    engine::Vec2 nearestEnemy{0, 0};
    float enemyDistance = 1e9f;
    engine::Vec2 pickUp{0, 0};
    float pickUpScore = 1e9f;

    if (engine::SceneObject* root = gameRoot_.Get()) {
        for (engine::Transform* child : root->GetTransform().Children()) {
            engine::SceneObject& object = child->Owner();
            if (!object.ActiveSelf()) continue;
            const std::size_t slot = object.Id().index;
            // Passes over objects that Count has not yet sorted, or whose slot still describes
            // another object.
            if (slot >= tracked_.size() || tracked_[slot].object != &object) continue;
            const Tracked& t = tracked_[slot];
            // Only what steers the ship is placed: the battle's own shells
            // and spent ones are most of the objects.
            const bool enemy = t.kind == Kind::Enemy && t.enemy->isAlive;
            const bool shell = t.kind == Kind::EnemyShell && t.model && t.model->ActiveSelf() && t.body;
            const bool reward = t.kind == Kind::Reward && t.reward->ModelNodel && t.reward->ModelNodel->ActiveSelf();
            if (!enemy && !shell && !reward) continue;
            const engine::Vec2 at = Ground(child->Position());
            const engine::Vec2 away = position - at;
            const float distance = glm::length(away);
            if (enemy) {
                if (distance < enemyDistance) {
                    enemyDistance = distance;
                    nearestEnemy = at;
                }
                if (distance < 0.35f * range && distance > 1e-3f) desired += away / distance * 1.5f;
            } else if (shell) {
                const engine::Vec2 v = Ground(t.body->velocity);
                const float speed2 = glm::dot(v, v);
                if (speed2 < 1e-3f) continue;
                // Time until the shell is closest, if it flies straight and the ship stays put.
                // With away (10, 2) and velocity (10, 0) that is 1 second, missing by (0, 2). At a
                // dodge radius of 5 the push is 2.5 * 3 / 5 = 1.5. Zero or negative means it has
                // already passed.
                const float when = glm::dot(away, v) / speed2;
                if (when <= 0 || when > 1.2f) continue;
                const engine::Vec2 miss = away - v * when;
                const float missBy = glm::length(miss);
                if (missBy >= dodgeRadius) continue;
                // On a nearly direct hit the miss vector is too short to give a side, so the push
                // goes square to the shell's path.
                const engine::Vec2 side = missBy > 0.1f ? miss / missBy : Normalized(engine::Vec2{-v.y, v.x});
                dodge += side * (2.5f * (dodgeRadius - missBy) / dodgeRadius);
            } else {
                if (distance > pickUpReach) continue;
                const bool life = object.CompareTag("RewardLife");
                // When hurt, life 40 units away scores 16 and beats another pick-up at 17.
                const float score = distance * (life && hurt ? 0.4f : 1.0f);
                if (score < pickUpScore) {
                    pickUpScore = score;
                    pickUp = at;
                }
            }
        }
    }

    throttle = 1;
    if (enemyDistance < 1e8f) {
        const engine::Vec2 to = (nearestEnemy - position) / std::max(enemyDistance, 1e-3f);
        if (enemyDistance < range) {
            // Chasers settle astern of a ship that runs, where no gun bears;
            // slowing down and turning beam-on puts the target in a
            // broadside's box, with the radial pull keeping it in reach.
            engine::Vec2 tangent{-to.y, to.x};
            // Of the two ways round the target, takes the one nearer the present heading, so the
            // ship need not turn back.
            if (glm::dot(tangent, heading) < 0) tangent = -tangent;
            // With range 20 and share 0.45 the orbit is 9 and the band 4: at distance 11 the error
            // is 0.5, a pull inward of 0.4; at 5 it is held to -1, a push outward of 0.8.
            const float error = (enemyDistance - orbitShare * range) / (0.2f * range);
            desired += tangent + to * (0.8f * std::clamp(error, -1.0f, 1.0f));
            throttle = broadsideThrottle;
        } else {
            desired += to;
        }
    } else {
        desired += heading;
    }
    if (pickUpScore < 1e8f) desired += Normalized(pickUp - position) * (hurt ? 2.5f : 1.5f);

    for (const engine::IslandFootprint* island : islands_) {
        if (!island->GetSceneObject().ActiveInHierarchy()) continue;
        // Shapes other than 0 are treated as a circle reaching their corners.
        const float radius = island->shape == 0 ? island->radius : glm::length(island->halfExtents);
        const engine::Vec2 away = position - Ground(island->GetTransform().Position());
        const float distance = glm::length(away);
        const float keepOff = radius + 10;
        // The push grows from 0 at the keep-off line to 3 at the radius, and further inside it.
        if (distance < keepOff && distance > 1e-3f) desired += away / distance * (3 * (keepOff - distance) / 10);
    }
    // A firm dodge overrides the slow broadside speed.
    if (glm::length(dodge) > 0.5f) throttle = 1;
    return desired + dodge;
}

engine::Vec2 Autopilot::TurnStick(const engine::Vec2& from, const engine::Vec2& to) const {
    const float maxStep = stickTurnSpeed * 0.0174533f * engine::Time::deltaTime();
    const float fromAngle = std::atan2(from.y, from.x);
    float turn = std::atan2(to.y, to.x) - fromAngle;
    while (turn > 3.14159265f) turn -= 6.2831853f;
    while (turn < -3.14159265f) turn += 6.2831853f;
    const float angle = fromAngle + std::clamp(turn, -maxStep, maxStep);
    return {std::cos(angle), std::sin(angle)};
}

void Autopilot::LateUpdate() {
    Count();
    if (EnemyControl* waves = EnemyControl::Instance) tally_.wavesReached = waves->currentWaveNumber + 1;
    if (BattleHud* hud = BattleHud::Current()) tally_.gold = hud->RunGold();
    // Survival time stops at the frame that finds the ship dead; the other figures go on being
    // updated.
    if (!tally_.sunk) {
        tally_.survivalSeconds = static_cast<float>(engine::Time::time() - startTime_);
        if (playerControl_ && player_ && !playerControl_->isAlive) tally_.sunk = true;
    }
}

void Autopilot::Count() {
    // Sampled after the frame's routines, so every volley of the frame is
    // in and no shell fired this frame has landed yet.
    engine::SceneObject* root = gameRoot_.Get();
    if (!root) return;
    for (engine::Transform* child : root->GetTransform().Children()) {
        engine::SceneObject& object = child->Owner();
        Tracked& t = Track(object);
        if (t.kind == Kind::Enemy) {
            const bool alive = object.ActiveSelf() && t.enemy->isAlive;
            // Counts only the change from alive to dead on a still active object, so an enemy that
            // is merely switched off is no kill.
            if (t.last && !alive && object.ActiveSelf()) ++tally_.kills;
            t.last = alive;
        } else if (t.kind == Kind::PlayerShell) {
            const bool flying = object.ActiveSelf() && t.model && t.model->ActiveSelf();
            // Counts a shell as it starts flying; once it is seen down, the same object can count
            // again on its next shot.
            if (flying && !t.last) ++tally_.shellsFired;
            t.last = flying;
        }
    }
}

std::string Autopilot::SummaryLine(const Tally& tally) {
    char line[200];
    std::snprintf(line, sizeof line, "autopilot seed=%llu survived=%.2fs sunk=%s waves=%d kills=%d gold=%d shells=%d",
                  static_cast<unsigned long long>(tally.seed), static_cast<double>(tally.survivalSeconds),
                  tally.sunk ? "yes" : "no", tally.wavesReached, tally.kills, tally.gold, tally.shellsFired);
    return line;
}
