#pragma once

#include <cstdint>

// The largest resident memory of this process so far, in kilobytes.
std::uint64_t peakResidentKb();
