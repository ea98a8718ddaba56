// xorshift64* with the top 24 bits turned into floats.
#include "tools/soundgen/Rng.h"

namespace soundgen {

std::uint64_t Rng::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

float Rng::Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }

float Rng::Bipolar() { return Unit() * 2.0f - 1.0f; }

}  // namespace soundgen
