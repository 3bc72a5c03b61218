#pragma once

#include <ctime>

namespace bench {

// The thread's own CPU time: on a shared machine, time taken by other programs would land on
// whichever side happened to run.
inline double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

}  // namespace bench
