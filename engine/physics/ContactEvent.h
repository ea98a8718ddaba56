// One trigger contact report of a physics step.
#pragma once

#include "engine/physics/PhysicsIds.h"

namespace engine {

enum class ContactPhase : unsigned char {
    Begin,  // the first step of an overlap
    Stay,   // every step of an overlap, the first one included
};

// `a` is the shape created first (the lower slot), so the same scene gives
// the same reports in the same order.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Begin;
    ShapeId a;
    ShapeId b;
    void* userDataA = nullptr;
    void* userDataB = nullptr;
};

}  // namespace engine
