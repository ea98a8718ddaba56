// The player's shell: it damages enemy ships.
#pragma once

#include "engine/core/Transform.h"
#include "game/battle/Shell.h"

class ShellPlayer : public Shell {
public:
    engine::Transform* m_Transform = nullptr;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
