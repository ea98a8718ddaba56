// A gun group's attack-range box: while a ship of the other side is inside
// it, it tells its own ship to fire that group on every physics step.
#pragma once

#include "engine/core/Behaviour.h"

class AttackRange : public engine::Behaviour {
public:
    void OnTriggerStay(engine::Collider* other) override;
};
