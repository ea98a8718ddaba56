// The process-wide operator new replaced by one that counts.
#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Counts each call of the replaced operator new in one relaxed atomic, which Allocations reads
// back as a running total; frees do not lower it.
std::atomic<std::uint64_t> allocations{0};

}  // namespace

namespace navbench {

std::uint64_t Allocations() { return allocations.load(std::memory_order_relaxed); }

}  // namespace navbench

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, so a zero size asks for one byte and null here means failure.
    if (void* p = std::malloc(size != 0 ? size : 1)) {
        return p;
    }
    std::abort();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
