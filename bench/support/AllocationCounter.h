// Counts the C++ heap allocations of a benchmark process, so a benchmark can
// show that a frame in steady state allocates nothing, and, when asked, keeps
// the call stack of each one so a benchmark can show where they come from.
#pragma once

#include <cstdio>

long long AllocationCount();

// While tracing is on, every counted allocation keeps the return addresses
// of its call stack, its size and the tag set last (a frame number, say), up
// to a few thousand of them; past that they are counted only.
void TraceAllocations(bool on);
void SetAllocationTag(int tag);
// The allocations kept while tracing, each distinct stack once with how many
// times it allocated, its sizes and tags, resolved to functions and source
// lines by addr2line (the addresses alone when it cannot be run). Then
// forgets them.
void PrintAllocationTraces(std::FILE* out);
