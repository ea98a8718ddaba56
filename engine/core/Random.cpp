// PCG32 (O'Neill), with Lemire's unbiased bounded integers.
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

void RandomGenerator::Seed(std::uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the generator to reach its full period.
    inc_ = (seed << 1u) | 1u;
    Next();
    state_ += seed ^ 0xda3e39cb94b95bdbULL;
    Next();
}

std::uint32_t RandomGenerator::Next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask matters for a rotation of 0: it turns a left shift by 32, which is undefined, into
    // a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint64_t m = static_cast<std::uint64_t>(Next()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // The threshold is 2^32 mod span, 4 for a span of 6. Draws whose low half falls below it
        // are repeated, so that each result has equally many draws behind it. It is smaller than
        // span, so the outer test avoids the division for most small spans.
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(Next()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return minInclusive + static_cast<int>(m >> 32);
}

// A float holds 24 bits exactly, so the largest result is 16777215/16777216, still below 1.
float RandomGenerator::Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 RandomGenerator::InsideUnitCircle() {
    // Polar form with a square-root radius is uniform over the disc.
    float angle = Value() * 6.28318530718f;
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

namespace {
RandomGenerator& TheGenerator() {
    static RandomGenerator gen;
    return gen;
}
std::uint64_t& TheBaseSeed() {
    static std::uint64_t seed = 1;
    return seed;
}
}  // namespace

RandomGenerator& Random::Gen() { return TheGenerator(); }
// Only stores the seed; the generator itself keeps its state.
void Random::SetBaseSeed(std::uint64_t seed) { TheBaseSeed() = seed; }
std::uint64_t Random::BaseSeed() { return TheBaseSeed(); }

}  // namespace engine
