// Targets in a range box to the group's volleys.
#include "game/battle/AttackRange.h"

#include <string_view>

#include "engine/core/SceneObject.h"
#include "game/battle/Enemy.h"
#include "game/battle/PlayerControl.h"

namespace {

int GroupOf(std::string_view zoneName) {
    if (zoneName == "GunTop") return 0;
    if (zoneName == "GunLeft") return 1;
    if (zoneName == "GunRight") return 2;
    return -1;
}

}  // namespace

void AttackRange::OnTriggerStay(engine::Collider* other) {
    if (!other) return;
    // The zone sits on a gun group under the ship's GunTotalNode.
    engine::SceneObject* node = GetSceneObject().Parent();
    engine::SceneObject* ship = node ? node->Parent() : nullptr;
    if (!ship) return;
    const int group = GroupOf(GetSceneObject().Name());
    if (group < 0) return;
    const engine::SceneObject& target = other->GetSceneObject();
    if (ship->CompareTag("Player") && target.CompareTag("Enemy")) {
        if (auto* player = ship->GetComponent<PlayerControl>()) player->Attack(group);
    }
    if (ship->CompareTag("Enemy") && target.CompareTag("Player")) {
        if (auto* enemy = ship->GetComponent<Enemy>()) enemy->Attack(group);
    }
}
