// Life pick-up lifetime and collection.
#include "game/battle/RewardLife.h"

#include "engine/core/Log.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerControl.h"

// Starts a life pick-up's lifetime and repairs the ship that touches it. StartTimer has to be
// called again for each reuse, because going back to the pool ends all its routines.
void RewardLife::StartTimer() {
    GameControl* control = GameControl::Instance;
    if (!control) {
        engine::Debug::Log("RewardLife: no GameControl in the scene; the pick-up never expires");
        return;
    }
    SelfDestructionCoroutine = StartRoutine(SelfDestructionDestroy(control->rewardLifePath));
}

void RewardLife::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->GetSceneObject().CompareTag("Player")) return;
    // The ship's component must sit on the same object as the collider that was touched; otherwise
    // the contact is ignored.
    PlayerControl* player = other->GetSceneObject().GetComponent<PlayerControl>();
    if (!player) return;
    GameControl* control = GameControl::Instance;
    if (!control) {
        engine::Debug::Log(
            "RewardLife: no GameControl in the scene; the pick-up cannot go back to its pool and is not collected");
        return;
    }
    player->GetLifeReward();
    GetRewardCoroutine = StartRoutine(GetReward(control->rewardLifePath));
}
