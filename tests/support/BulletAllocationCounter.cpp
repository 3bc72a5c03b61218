#include "tests/support/BulletAllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<std::size_t> allocations{0};

void* countingAlloc(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void plainFree(void* memory) { std::free(memory); }

}  // namespace

namespace bullet_allocation_counter {

void start() { btAlignedAllocSetCustom(countingAlloc, plainFree); }
void stop() { btAlignedAllocSetCustom(nullptr, nullptr); }
std::size_t count() { return allocations.load(std::memory_order_relaxed); }

}  // namespace bullet_allocation_counter
