// An enemy's shell: it damages the player's ship.
#pragma once

#include "engine/core/Transform.h"
#include "game/battle/Shell.h"

class ShellEnemy : public Shell {
public:
    engine::Transform* m_Transform = nullptr;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
