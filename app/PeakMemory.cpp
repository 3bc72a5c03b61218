#include "app/PeakMemory.h"

#include <sys/resource.h>

std::uint64_t peakResidentKb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<std::uint64_t>(usage.ru_maxrss);  // kilobytes on Linux
}
