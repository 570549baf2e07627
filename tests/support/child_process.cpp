#include "support/child_process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lw::test {

namespace {

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for `fd` to be ready for `events` until `deadline`; false once it has passed.
bool readyBefore(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd entry {.fd = fd, .events = events, .revents = 0};
        const int ready = ::poll(&entry, 1, millisecondsLeft(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

pid_t startShell(const std::string& command, int standardOutput)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::setpgid(0, 0);
        if (standardOutput >= 0) {
            ::dup2(standardOutput, STDOUT_FILENO);
            ::close(standardOutput);
        }
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (child > 0)
        ::setpgid(child, child); // also here: the group must exist before a kill can name it
    return child;
}

} // namespace

int waitForExit(pid_t child, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    int status = 0;
    // The system call itself: the C library of Debian 12 declares its wrapper without C linkage.
    const int handle = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    if (handle >= 0) {
        const bool ended = readyBefore(handle, POLLIN, deadline);
        ::close(handle);
        if (ended && ::waitpid(child, &status, 0) == child)
            return status;
    } else if (::waitpid(child, &status, WNOHANG) == child) {
        return status;
    }
    // Without a pidfd (an old kernel) the child is given the same time by polling its state.
    while (handle < 0 && Clock::now() < deadline) {
        if (::waitpid(child, &status, WNOHANG) == child)
            return status;
        pollfd none {};
        ::poll(&none, 0, 10);
    }
    ADD_FAILURE() << "process " << child << " did not end within " << limit.count() << " ms; killed";
    if (::getpgid(child) == child)
        ::kill(-child, SIGKILL);
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -1;
}

int runShell(const std::string& command, std::chrono::milliseconds limit)
{
    const pid_t child = startShell(command, -1);
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return -1;
    }
    const int status = waitForExit(child, limit);
    if (status == -1)
        ADD_FAILURE() << "the command was: " << command;
    return status;
}

ShellOutput shellOutput(const std::string& command, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {};
    }
    const pid_t child = startShell(command, fds[1]);
    ::close(fds[1]);
    ShellOutput result;
    if (child < 0) {
        ::close(fds[0]);
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return result;
    }
    const bool complete = readToEnd(fds[0], result.output, std::chrono::milliseconds(millisecondsLeft(deadline)));
    ::close(fds[0]);
    // An output that never ended has already failed the test; the child is not waited for long.
    result.status = waitForExit(child, complete ? std::chrono::milliseconds(millisecondsLeft(deadline)) : std::chrono::milliseconds(0));
    if (!complete || result.status == -1)
        ADD_FAILURE() << "the command was: " << command;
    return result;
}

ssize_t readWithin(int fd, char* buffer, std::size_t size, std::chrono::milliseconds limit)
{
    if (!readyBefore(fd, POLLIN, Clock::now() + limit)) {
        ADD_FAILURE() << "nothing to read on descriptor " << fd << " within " << limit.count() << " ms";
        errno = ETIMEDOUT;
        return -1;
    }
    ssize_t n;
    do
        n = ::read(fd, buffer, size);
    while (n < 0 && errno == EINTR);
    return n;
}

bool readToEnd(int fd, std::string& into, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    char buffer[65536];
    for (;;) {
        if (!readyBefore(fd, POLLIN, deadline)) {
            ADD_FAILURE() << "the writer of descriptor " << fd << " did not finish within " << limit.count() << " ms";
            return false;
        }
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n > 0)
            into.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR && errno != EAGAIN) {
            ADD_FAILURE() << "read: " << std::strerror(errno);
            return false;
        }
    }
}

std::string readFifoWithin(const std::string& path, std::chrono::milliseconds limit)
{
    std::string content;
    // A FIFO opened for reading without blocking reports no hang-up before its first writer
    // has come, so the wait below lasts until a writer has come and gone.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        ADD_FAILURE() << path << ": " << std::strerror(errno);
        return content;
    }
    readToEnd(fd, content, limit);
    ::close(fd);
    return content;
}

} // namespace lw::test
