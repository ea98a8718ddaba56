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

void AttackRange::Awake() {
    // The zone sits on a gun group under the ship's GunTotalNode.
    engine::SceneObject* node = GetSceneObject().Parent();
    engine::SceneObject* ship = node ? node->Parent() : nullptr;
    group_ = GroupOf(GetSceneObject().Name());
    if (!ship || group_ < 0) return;
    if (ship->CompareTag("Player")) {
        ship_ = ship->GetComponent<PlayerControl>();
        targetTag_ = "Enemy";
    } else if (ship->CompareTag("Enemy")) {
        ship_ = ship->GetComponent<Enemy>();
        targetTag_ = "Player";
    }
}

void AttackRange::OnTriggerStay(engine::Collider* other) {
    if (!other || !ship_ || !other->GetSceneObject().CompareTag(targetTag_)) return;
    ship_->Attack(group_);
}
