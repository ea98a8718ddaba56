// The battle verbs, played through the ships' own hits.
#include "app/BattleVerbs.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/battle/Enemy.h"
#include "game/battle/PlayerControl.h"
#include "game/data/NumberText.h"

namespace driver {
namespace {

// Lands one hit on the player's ship or on the nearest living enemy by calling the ships' own
// damage methods. Hit checks the arguments, finds the player in the active scene, and for an enemy
// hit measures from there to choose the target and the point of impact. Whatever stops the hit is
// returned as a failed step.
constexpr const char* kUsage = "usage: hit player|enemy DAMAGE (DAMAGE from 1 to 1000000)";

StepResult Fail(std::string why) { return {false, std::move(why)}; }

// Null both when nothing carries the tag and when the tagged object lacks the component.
PlayerControl* Player(engine::Scene& scene) {
    engine::SceneObject* ship = scene.FindWithTag("Player");
    return ship ? ship->GetComponent<PlayerControl>() : nullptr;
}

Enemy* NearestEnemy(engine::Scene& scene, const engine::Vec3& from) {
    std::vector<engine::SceneObject*> ships;
    scene.FindAllWithTag("Enemy", ships);
    Enemy* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (engine::SceneObject* ship : ships) {
        auto* enemy = ship->GetComponent<Enemy>();
        // Sunk and inactive ships can still carry the tag, so they are passed over; if no other is
        // left the result is null.
        if (!enemy || !enemy->isAlive || !ship->ActiveInHierarchy()) continue;
        const float d = glm::distance(ship->GetTransform().Position(), from);
        if (d < best) {
            best = d;
            nearest = enemy;
        }
    }
    return nearest;
}

StepResult Hit(const std::vector<std::string>& a) {
    if (a.size() != 2 || (a[0] != "player" && a[0] != "enemy")) return Fail(kUsage);
    const std::optional<std::int32_t> damage = NumberText::ParseInt(a[1]);
    if (!damage || *damage < 1 || *damage > 1000000) return Fail(kUsage);
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    // Needed for enemy hits too, as the nearest enemy is measured from the player's position. Only
    // "hit player" asks that the ship still be alive.
    PlayerControl* player = scene ? Player(*scene) : nullptr;
    if (!player) return Fail("hit: no player ship in this scene");
    if (a[0] == "player") {
        if (!player->isAlive) return Fail("hit: the player's ship has already sunk");
        player->PlayerDamage(*damage);
        return {};
    }
    const engine::Vec3 at = player->GetTransform().Position();
    Enemy* enemy = NearestEnemy(*scene, at);
    if (!enemy) return Fail("hit: no enemy afloat");
    const engine::Vec3 ship = enemy->GetTransform().Position();
    // Two ships on the same spot give a zero vector, which cannot be normalised; the x axis stands
    // in.
    const engine::Vec3 toward = glm::length(at - ship) > 1e-3f ? glm::normalize(at - ship) : engine::Vec3{1, 0, 0};
    // With the enemy at (10, 0, 0) and the player at the origin, the hit lands at (8.5, 1.5, 0):
    // 1.5 towards the player and 1.5 up.
    enemy->EnemyDamage(*damage, ship + toward * 1.5f + engine::Vec3{0, 1.5f, 0});
    return {};
}

}  // namespace

void AddBattleVerbs(ScriptDriver& d) {
    d.AddVerb("hit", [](ScriptDriver&, const std::vector<std::string>& a, std::string_view) { return Hit(a); });
}

}  // namespace driver
