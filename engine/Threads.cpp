#include "engine/Threads.h"

#include <thread>

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine::threads {

int UsableCores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
#endif
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? int(n) : 1;
}

void LowerPriority() {
#if defined(__linux__)
    // A Linux thread has a nice value of its own, set through its thread id.
    setpriority(PRIO_PROCESS, id_t(gettid()), 5);
#endif
}

}  // namespace engine::threads
