// Marks a child of a sea tile and remembers the tile it belongs to.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/battle/LoopFloor.h"

class CollderTop : public engine::Behaviour {
public:
    engine::Ref<LoopFloor> loopFloor;

    void Start() override;
};
