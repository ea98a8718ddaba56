// Seeded random numbers (PCG32): the same seed gives the same battle on
// every platform, because nothing here depends on the standard library's
// distributions.
#pragma once

#include <cstdint>

#include "engine/core/MathTypes.h"

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t Next();
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max].
    float Range(float min, float max);
    float Value();  // [0, 1)
    Vec2 InsideUnitCircle();

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

// The active scene's generator (reseeded at every scene load).
class Random {
public:
    static int Range(int minInclusive, int maxExclusive) { return Gen().Range(minInclusive, maxExclusive); }
    static float Range(float min, float max) { return Gen().Range(min, max); }
    static float Value() { return Gen().Value(); }
    static Vec2 InsideUnitCircle() { return Gen().InsideUnitCircle(); }
    static RandomGenerator& Gen();
    static void SetBaseSeed(std::uint64_t seed);
    static std::uint64_t BaseSeed();
};

}  // namespace engine
