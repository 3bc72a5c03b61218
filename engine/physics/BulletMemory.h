#pragma once

#include <cstddef>

// Bullet's memory, served from blocks kept for reuse. A body taken out of the world and put back, a
// pair of bodies that starts to touch, a compound's list of child algorithms: each takes a block that
// an earlier one gave back, so play that has run for a while asks the heap for nothing. Installed
// before the first Bullet object exists (at start-up, and again by every physics world, which does
// nothing once it is in place). Bullet runs on one thread here; the blocks are not shared between threads.
namespace engine::bullet_memory {

void install();
// Allocations Bullet asked for since start-up.
std::size_t requests();
// Of those, the ones the heap served: new runs of blocks, and blocks too large to keep.
std::size_t heapAllocations();
// Makes sure `blocks` blocks for requests of `bytes` wait unused.
void reserve(std::size_t bytes, std::size_t blocks);
// The same for `count` of Bullet's objects of `objectBytes`: each of its aligned requests asks for
// room for a pointer and the alignment's slack as well.
void reserveObjects(std::size_t objectBytes, std::size_t count);

}  // namespace engine::bullet_memory
