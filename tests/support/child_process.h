#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>

namespace lw::test {

// Every wait for another process or for a pipe ends at a deadline that fails the test, so
// that a program that hangs costs one failed test, not the whole run.
inline constexpr std::chrono::seconds kChildLimit {120};

// Waits until `child` (a child of this process) has ended, at most `limit`. Past it, the
// child is killed (its process group too, when it leads one), reaped, and the test fails.
// Returns the wait status, or -1 when the child had to be killed.
int waitForExit(pid_t child, std::chrono::milliseconds limit = kChildLimit);

// std::system with a deadline: `command` run by /bin/sh in a process group of its own, which
// is killed whole when it runs past `limit` (the test fails and -1 is returned). Returns the
// wait status, as std::system does, so WIFEXITED and WEXITSTATUS read it.
int runShell(const std::string& command, std::chrono::milliseconds limit = kChildLimit);

// popen for reading, with a deadline: what `command` writes to its standard output and its
// wait status (-1 after a time-out, which fails the test).
struct ShellOutput {
    int status = -1;
    std::string output;
};
ShellOutput shellOutput(const std::string& command, std::chrono::milliseconds limit = kChildLimit);

// A read of a pipe or FIFO that waits at most `limit` for data: returns what read() returns,
// or -1 with errno ETIMEDOUT (and the test failed) when nothing came in time.
ssize_t readWithin(int fd, char* buffer, std::size_t size, std::chrono::milliseconds limit = kChildLimit);
// Reads until the writer closes its end, at most `limit` in all; false (and the test failed)
// when the end did not come in time or a read failed.
bool readToEnd(int fd, std::string& into, std::chrono::milliseconds limit = kChildLimit);

// What a writer puts into the FIFO at `path`, read to its end; the wait for the writer to
// come and to finish ends at `limit` (the test fails, what came so far is returned). The
// FIFO is opened without blocking, so a writer that never comes cannot hold the reader.
std::string readFifoWithin(const std::string& path, std::chrono::milliseconds limit = kChildLimit);

} // namespace lw::test
