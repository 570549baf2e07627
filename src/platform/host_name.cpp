/*
 * Reads the host name into a zeroed buffer whose last byte stays the terminator.
 */
#include "platform/host_name.h"

#include <climits>
#include <unistd.h>

namespace lw {

std::string hostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

} // namespace lw
