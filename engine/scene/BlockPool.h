#pragma once

#include <array>
#include <cstddef>

namespace engine {

// Memory blocks kept for reuse: by size in steps of 16 bytes up to 4 KiB, and in powers of two up
// to 1 MiB. A block given back serves the next request of its size, so a program that has run for
// a while asks the heap for nothing. Small blocks come from the heap (operator new) in runs, large
// ones one at a time; both stay for the life of the pool. Larger requests go to the heap each time.
// One thread only. Under the address sanitizer every request goes to the heap, where the sanitizer
// watches each block.
class BlockPool {
public:
    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // 16-byte aligned.
    void* allocate(std::size_t size);
    void release(void* memory);
    // Makes sure `blocks` blocks for requests of `size` bytes wait unused, so that they need not
    // come from the heap later.
    void reserve(std::size_t size, std::size_t blocks);

    // False under the address sanitizer.
    static bool keepsBlocks();
    std::size_t requests() const { return requests_; }
    // Of the requests, those that took memory from the heap: a new run of blocks, or one too large.
    std::size_t heapAllocations() const { return heap_; }

private:
    static constexpr std::size_t kSmallClasses = 256;
    static constexpr std::size_t kLargeClasses = 8;
    static constexpr std::size_t kClasses = kSmallClasses + kLargeClasses;
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t classOf(std::size_t size);
    // Adds free blocks of the class; returns how many.
    std::size_t refill(std::size_t sizeClass);

    std::array<FreeBlock*, kClasses> free_{};
    std::size_t requests_ = 0;
    std::size_t heap_ = 0;
};

}  // namespace engine
