/*
 * Counts this process's descriptors from /proc/self/fd: with 0, 1 and 2 open it meets four names
 * and returns 3.
 */
#include "support/open_descriptors.h"

#include <dirent.h>

namespace lw::test {

int openDescriptors()
{
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return -1;
    int count = -1; // the listing's own descriptor
    while (const dirent* entry = ::readdir(dir))
        count += entry->d_name[0] != '.';
    ::closedir(dir);
    return count;
}

} // namespace lw::test
