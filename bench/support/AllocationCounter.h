#pragma once

#include <cstdint>

// Counts heap allocations of the whole benchmark program: linking bench_support replaces the global
// operator new. Read the counter before and after the code under measure.
namespace bench {

std::uint64_t allocationCount();

}  // namespace bench
