#include "engine/physics/BulletMemory.h"

#include "engine/scene/BlockPool.h"

#include <LinearMath/btAlignedAllocator.h>

namespace engine::bullet_memory {

namespace {

// Made on first use and never destroyed: Bullet objects of other static lifetimes may give their
// memory back after the end of main.
BlockPool& pool() {
    static BlockPool* const instance = new BlockPool;
    return *instance;
}

void* allocate(std::size_t size) { return pool().allocate(size); }
void release(void* memory) { pool().release(memory); }

bool installed = false;

// In place before anything of Bullet's is made, static objects of other files included.
[[maybe_unused]] const bool installedAtStart = (install(), true);

}  // namespace

void install() {
    if (installed) return;
    installed = true;
    btAlignedAllocSetCustom(allocate, release);
}

std::size_t requests() { return pool().requests(); }
std::size_t heapAllocations() { return pool().heapAllocations(); }
void reserve(std::size_t bytes, std::size_t blocks) { pool().reserve(bytes, blocks); }

void reserveObjects(std::size_t objectBytes, std::size_t count) {
    constexpr std::size_t kAlignment = 16;
    reserve(objectBytes + sizeof(void*) + kAlignment - 1, count);
}

}  // namespace engine::bullet_memory
