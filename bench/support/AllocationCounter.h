// Counts the C++ heap allocations of a benchmark process, so a benchmark can
// show that a frame in steady state allocates nothing.
#pragma once

long long AllocationCount();
