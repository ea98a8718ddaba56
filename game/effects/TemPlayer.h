// The effects test scene's placeholder for the player's ship.
#pragma once

#include "engine/core/Behaviour.h"

class TemPlayer : public engine::Behaviour {};
