#pragma once

#include <cstddef>

// Counts calls of the global operator new in this test program, so a test can check that a piece
// of code does not allocate.
namespace allocation_counter {

std::size_t count();

}  // namespace allocation_counter
