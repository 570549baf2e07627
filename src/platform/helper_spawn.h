#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace lw {

// Starts `program` with `arguments` (after its own name), its standard input and output one end
// of a new local socket and its error stream /dev/null (what a library writes there is no
// message of ours). Gives the process and the other end of the socket (close-on-exec); false
// when the program cannot be started.
bool spawnHelper(const std::string& program, const std::vector<std::string>& arguments, pid_t& pid, int& socket);

// Kills a process this one started and waits for its end.
void killAndReap(pid_t pid);

} // namespace lw
