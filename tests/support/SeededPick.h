// Random steps for tests that play a pooled scene through many changes: a
// small seeded stream of choices, the same on every platform, so a failing
// step can be replayed.
#pragma once

#include <cstdint>

namespace testing_support {

struct SeededPick {
    std::uint32_t seed;
    // A choice in [0, n).
    std::uint32_t operator()(std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    }
};

}  // namespace testing_support
