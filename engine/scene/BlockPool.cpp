/*
 * Hands out memory by size class from free lists, so repeated requests of similar size reuse
 * blocks. allocate() pops a block and calls refill() when the list is empty; release() finds the
 * list again from the class stored in front of the memory. A stored class of kClasses marks a
 * block that came straight from the heap and goes back there.
 */
#include "engine/scene/BlockPool.h"

#include <new>

namespace engine {

namespace {

// Each block starts with its size class, which keeps what follows 16-byte aligned.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kGrain = 16;
constexpr std::size_t kSmallLimit = 4096;
constexpr std::size_t kRunBytes = 16 * 1024;
constexpr std::size_t kMinRun = 8;

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer each block comes from the heap and returns to it, so the tool can track
// its lifetime.
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

void* withHeader(void* raw, std::size_t sizeClass) {
    *static_cast<std::size_t*>(raw) = sizeClass;
    return static_cast<char*>(raw) + kHeader;
}

}  // namespace

bool BlockPool::keepsBlocks() { return kPooled; }

// Small sizes go in steps of 16: 1 to 16 bytes give class 0, 17 gives 1. Above 4096 the classes
// double: 5000 fits the first large one (8192), 10000 the next (16384). Sizes too big for the last
// class return kClasses, meaning unpooled.
std::size_t BlockPool::classOf(std::size_t size) {
    if (size <= kSmallLimit) return size == 0 ? 0 : (size - 1) / kGrain;
    std::size_t sizeClass = kSmallClasses;
    for (std::size_t bytes = 2 * kSmallLimit; bytes < size && sizeClass < kClasses; bytes *= 2) ++sizeClass;
    return sizeClass;
}

void* BlockPool::allocate(std::size_t size) {
    ++requests_;
    const std::size_t sizeClass = classOf(size);
    if (!kPooled || sizeClass >= kClasses) {
        ++heap_;
        return withHeader(::operator new(kHeader + size), kClasses);
    }
    if (!free_[sizeClass]) refill(sizeClass);
    FreeBlock* block = free_[sizeClass];
    free_[sizeClass] = block->next;
    return withHeader(block, sizeClass);
}

void BlockPool::release(void* memory) {
    if (!memory) return;
    void* raw = static_cast<char*>(memory) - kHeader;
    const std::size_t sizeClass = *static_cast<std::size_t*>(raw);
    if (sizeClass >= kClasses) {
        ::operator delete(raw);
        return;
    }
    // The link lies over the header, so allocate() has to write the class again each time.
    auto* block = static_cast<FreeBlock*>(raw);
    block->next = free_[sizeClass];
    free_[sizeClass] = block;
}

void BlockPool::reserve(std::size_t size, std::size_t blocks) {
    const std::size_t sizeClass = classOf(size);
    if (!kPooled || sizeClass >= kClasses) return;
    // Counting stops at `blocks`, so a long list is not walked to its end.
    std::size_t waiting = 0;
    for (const FreeBlock* block = free_[sizeClass]; block && waiting < blocks; block = block->next) ++waiting;
    while (waiting < blocks) waiting += refill(sizeClass);
}

// The memory stays for the life of the program: blocks of it may be in use until the very end.
std::size_t BlockPool::refill(std::size_t sizeClass) {
    ++heap_;
    const bool small = sizeClass < kSmallClasses;
    const std::size_t blockBytes =
        kHeader + (small ? (sizeClass + 1) * kGrain : (2 * kSmallLimit) << (sizeClass - kSmallClasses));
    // Class 1 has 48-byte blocks, 341 to a run. Blocks of 4112 bytes would fit only 3 times, so
    // the minimum of 8 applies; large classes get one block at a time.
    const std::size_t count = !small ? 1 : kRunBytes / blockBytes > kMinRun ? kRunBytes / blockBytes : kMinRun;
    char* run = static_cast<char*>(::operator new(blockBytes* count));
    // Pushing from last to first makes the list hand out ascending addresses.
    for (std::size_t i = count; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(run + i * blockBytes);
        block->next = free_[sizeClass];
        free_[sizeClass] = block;
    }
    return count;
}

}  // namespace engine
