// Seeded noise source for the synthesiser: the same seed gives the same sound
// on every machine (no standard distribution is involved).
#pragma once

#include <cstdint>

namespace soundgen {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

    std::uint64_t Next();
    // Uniform in [-1, 1).
    float Bipolar();
    // Uniform in [0, 1).
    float Unit();

private:
    std::uint64_t state_;
};

}  // namespace soundgen
