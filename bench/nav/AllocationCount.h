// Heap allocations made by this process so far, for the per-step check.
#pragma once

#include <cstdint>

namespace navbench {

std::uint64_t Allocations();

}  // namespace navbench
