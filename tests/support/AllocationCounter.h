#pragma once

#include <cstddef>

// Counts calls of the global operator new (plain and aligned) in the whole program: linking test_support
// replaces it. Read the counter before and after the code under measure.
namespace allocation_counter {

std::size_t count();

}  // namespace allocation_counter
