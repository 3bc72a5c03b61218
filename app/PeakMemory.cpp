#include "app/PeakMemory.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/heap.h>
#else
#include <sys/resource.h>
#endif

std::uint64_t peakResidentKb() {
#if defined(__EMSCRIPTEN__)
    // The wasm memory only grows, so its size now is the most the page has held.
    return static_cast<std::uint64_t>(emscripten_get_heap_size()) / 1024;
#else
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<std::uint64_t>(usage.ru_maxrss);  // kilobytes on Linux
#endif
}
