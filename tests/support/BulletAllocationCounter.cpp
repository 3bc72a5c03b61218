#include "tests/support/BulletAllocationCounter.h"

#include "engine/physics/BulletMemory.h"

namespace bullet_allocation_counter {

std::size_t count() { return engine::bullet_memory::requests(); }
std::size_t heapCount() { return engine::bullet_memory::heapAllocations(); }

}  // namespace bullet_allocation_counter
