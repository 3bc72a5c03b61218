#include "engine/scene/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Blocks given back serve the next requests of their size: after the first run of a size the heap
// is not asked again, whatever the mix of sizes that come and go. (Under the address sanitizer the
// pool hands every request to the heap, so there this only checks the blocks themselves.)
TEST(BlockPool, BlocksComeBackAlignedAndReusedAndTheHeapIsAskedOncePerRun) {
    BlockPool pool;
    const std::size_t sizes[] = {1, 16, 17, 100, 700, 4096};
    std::vector<void*> held;
    for (std::size_t size : sizes) {
        void* block = pool.allocate(size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u) << size;
        held.push_back(block);
    }
    for (void* block : held) pool.release(block);
    const std::size_t heapAfterWarmUp = pool.heapAllocations();
    for (int round = 0; round < 100; ++round) {
        held.clear();
        for (std::size_t size : sizes) {
            auto* block = static_cast<unsigned char*>(pool.allocate(size));
            for (std::size_t i = 0; i < size; ++i) block[i] = static_cast<unsigned char>(round);
            held.push_back(block);
        }
        for (void* block : held) pool.release(block);
    }
    EXPECT_EQ(pool.requests(), 101u * std::size(sizes));
    if (BlockPool::keepsBlocks()) {
        EXPECT_EQ(pool.heapAllocations(), heapAfterWarmUp);
    }
}

// Blocks past 4 KiB are kept too, one at a time, up to 1 MiB; beyond that each goes to the heap.
TEST(BlockPool, LargeBlocksAreKeptUpToAMebibyteAndReservedBlocksServeLaterRequests) {
    BlockPool pool;
    for (int i = 0; i < 3; ++i) pool.release(pool.allocate(64 * 1024));
    for (int i = 0; i < 3; ++i) pool.release(pool.allocate(2 * 1024 * 1024));
    if (BlockPool::keepsBlocks()) {
        EXPECT_EQ(pool.heapAllocations(), 1u + 3u);
    } else {
        EXPECT_EQ(pool.heapAllocations(), 6u);
    }

    pool.reserve(10000, 2);
    const std::size_t heapAfterReserve = pool.heapAllocations();
    void* first = pool.allocate(9000);
    void* second = pool.allocate(16 * 1024);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 16, 0u);
    static_cast<unsigned char*>(second)[16 * 1024 - 1] = 1;
    if (BlockPool::keepsBlocks()) {
        EXPECT_EQ(pool.heapAllocations(), heapAfterReserve) << "both from the reserve";
    }
    pool.release(first);
    pool.release(second);
    pool.release(nullptr);
}

}  // namespace
}  // namespace engine
