// A gun group's attack-range box: while a ship of the other side is inside
// it, it tells its own ship to fire that group on every physics step.
#pragma once

#include "engine/core/Behaviour.h"

class Ship;

class AttackRange : public engine::Behaviour {
public:
    void Awake() override;
    void OnTriggerStay(engine::Collider* other) override;

private:
    // Found once: the contact runs every physics step for every ship in
    // range, and the zone's place in its ship never changes.
    Ship* ship_ = nullptr;
    const char* targetTag_ = nullptr;
    int group_ = -1;
};
