// A gold pick-up: it hands its gold to the player's ship.
#pragma once

#include "game/battle/RewardClass.h"

class RewardGold : public RewardClass {
public:
    void StartTimer();
    void OnTriggerEnter(engine::Collider* other) override;
};
