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

TEST(BlockPool, ALargeBlockGoesToTheHeapEachTime) {
    BlockPool pool;
    for (int i = 0; i < 3; ++i) pool.release(pool.allocate(64 * 1024));
    EXPECT_EQ(pool.heapAllocations(), 3u);
    pool.release(nullptr);
}

}  // namespace
}  // namespace engine
