#include "app/command_line.h"

#include <cstdio>

namespace lw {

int runCommandLine(int, char**)
{
    std::fputs("listwright: not built yet\n", stderr);
    return 2;
}

} // namespace lw
