// The effects test scene's placeholder for an enemy spawner.
#pragma once

#include "engine/core/Behaviour.h"

class TemEnmeyControl : public engine::Behaviour {};
