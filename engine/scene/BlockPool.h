#pragma once

#include <array>
#include <cstddef>

namespace engine {

// Memory blocks kept for reuse, by size in steps of 16 bytes up to 4 KiB: a block given back serves
// the next request of its size, so a program that has run for a while asks the heap for nothing.
// Blocks come from the heap (operator new) in runs that stay for the life of the pool; larger
// requests go to the heap each time. One thread only. Under the address sanitizer every request
// goes to the heap, where the sanitizer watches each block.
class BlockPool {
public:
    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // 16-byte aligned.
    void* allocate(std::size_t size);
    void release(void* memory);

    // False under the address sanitizer.
    static bool keepsBlocks();
    std::size_t requests() const { return requests_; }
    // Of the requests, those that took memory from the heap: a new run of blocks, or one too large.
    std::size_t heapAllocations() const { return heap_; }

private:
    static constexpr std::size_t kClasses = 256;
    struct FreeBlock {
        FreeBlock* next;
    };
    void refill(std::size_t sizeClass);

    std::array<FreeBlock*, kClasses> free_{};
    std::size_t requests_ = 0;
    std::size_t heap_ = 0;
};

}  // namespace engine
