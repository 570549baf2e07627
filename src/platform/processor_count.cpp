/*
 * Counts the calling thread's affinity mask; a failed query, as with a kernel mask larger than
 * cpu_set_t, gives 1.
 */
#include "platform/processor_count.h"

#include <sched.h>

namespace lw {

unsigned usableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? static_cast<unsigned>(count) : 1;
}

} // namespace lw
