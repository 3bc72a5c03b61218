#pragma once

#include <cstddef>

// Counts Bullet's own allocations, which go through its allocator hook rather than operator new and
// are served from the engine's blocks (engine/physics/BulletMemory.h).
namespace bullet_allocation_counter {

// Every allocation Bullet asks for: a body taken out of the world and put back, a new pair, a shape.
std::size_t count();
// Those the heap served (the blocks ran out, or one was too large to keep).
std::size_t heapCount();

}  // namespace bullet_allocation_counter
