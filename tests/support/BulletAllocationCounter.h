#pragma once

#include <cstddef>

// Counts Bullet's own allocations, which go through its allocator hook rather than operator new.
// Counting starts when `start` routes the hook through the counter and ends when `stop` gives it back
// to Bullet's default.
namespace bullet_allocation_counter {

void start();
void stop();
std::size_t count();

}  // namespace bullet_allocation_counter
