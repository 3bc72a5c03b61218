#pragma once

#include <cstdint>

// The largest resident memory of this process so far, in kilobytes (in the browser, the wasm memory).
std::uint64_t peakResidentKb();
