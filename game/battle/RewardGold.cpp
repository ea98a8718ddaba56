// Gold pick-up lifetime and collection.
#include "game/battle/RewardGold.h"

#include "engine/core/Log.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerControl.h"

// Starts a gold pick-up's lifetime and pays the ship that touches it. Each use of a pooled clone
// needs its own StartTimer call, since returning it stops the earlier timer.
void RewardGold::StartTimer() {
    GameControl* control = GameControl::Instance;
    if (!control) {
        engine::Debug::Log("RewardGold: no GameControl in the scene; the pick-up never expires");
        return;
    }
    SelfDestructionCoroutine = StartRoutine(SelfDestructionDestroy(control->rewardGoldPath));
}

void RewardGold::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->GetSceneObject().CompareTag("Player")) return;
    PlayerControl* player = other->GetSceneObject().GetComponent<PlayerControl>();
    if (!player) return;
    GameControl* control = GameControl::Instance;
    if (!control) {
        engine::Debug::Log(
            "RewardGold: no GameControl in the scene; the pick-up cannot go back to its pool and is not collected");
        return;
    }
    // Paid only after the GameControl test, so gold is never given for a pick-up that could not
    // then be removed.
    player->GetGoldReward(rewardValue);
    GetRewardCoroutine = StartRoutine(GetReward(control->rewardGoldPath));
}
