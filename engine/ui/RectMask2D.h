// Clips the graphics below it, for drawing and for raycasts, to its
// rectangle (a scroll view's viewport).
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class RectMask2D : public Behaviour {};

}  // namespace engine
