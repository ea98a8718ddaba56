// Handles to the shapes and bodies of a physics world. A handle outlives what
// it names safely: once the shape or body is destroyed the world rejects it.
#pragma once

#include <cstdint>

namespace engine {

inline constexpr std::uint32_t kNoPhysicsIndex = 0xffffffffu;

struct ShapeId {
    std::uint32_t index = kNoPhysicsIndex;
    std::uint32_t generation = 0;
    bool IsNone() const { return index == kNoPhysicsIndex; }
    bool operator==(const ShapeId&) const = default;
};

struct BodyId {
    std::uint32_t index = kNoPhysicsIndex;
    std::uint32_t generation = 0;
    bool IsNone() const { return index == kNoPhysicsIndex; }
    bool operator==(const BodyId&) const = default;
};

}  // namespace engine
