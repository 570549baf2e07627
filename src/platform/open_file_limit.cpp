/*
 * Adjusts and reads the process's soft RLIMIT_NOFILE; a budget asked for after the raise reflects
 * the higher limit.
 */
#include "platform/open_file_limit.h"

#include <algorithm>
#include <sys/resource.h>

namespace lw {

void raiseOpenFileLimit()
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

std::size_t folderDescriptorBudget()
{
    constexpr std::size_t kFewest = 4;
    constexpr std::size_t kMost = 8192;
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kMost;
    // A limit of 1024 gives 512, while 6 would give 3 and is lifted to 4.
    return std::clamp(static_cast<std::size_t>(limit.rlim_cur) / 2, kFewest, kMost);
}

} // namespace lw
