// A life pick-up: it repairs the player's ship.
#pragma once

#include "game/battle/RewardClass.h"

class RewardLife : public RewardClass {
public:
    void StartTimer();
    void OnTriggerEnter(engine::Collider* other) override;
};
