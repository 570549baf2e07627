#include "platform/helper_process.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lw {
namespace {

// Cancel is asked about this often while the helper works.
constexpr std::chrono::milliseconds kStopCheckInterval {100};

bool answerComplete(const std::string& answer)
{
    constexpr std::string_view kEnd = "end\n";
    if (answer.size() < kEnd.size() || answer.compare(answer.size() - kEnd.size(), kEnd.size(), kEnd) != 0)
        return false;
    return answer.size() == kEnd.size() || answer[answer.size() - kEnd.size() - 1] == '\n';
}

// A number of the calling thread's own, never given to another thread in this process's
// life: a thread's id may be given again to a later thread, while the helper that died with
// the earlier one is still being taken down.
std::uint64_t threadNumber()
{
    static std::atomic<std::uint64_t> next = 1;
    thread_local const std::uint64_t number = next++;
    return number;
}

} // namespace

bool HelperProcess::startedOnThisThread() const
{
    return socket_ >= 0 && startedBy_ == threadNumber();
}

HelperProcess::HelperProcess(std::string program) : program_(std::move(program)) {}

HelperProcess::~HelperProcess()
{
    stop();
}

bool HelperProcess::start()
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 leaves the copies open across exec; the originals close there. What a library
    // writes to the error stream is no message of ours.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* const arguments[] = {program_.data(), nullptr};
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, program_.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (failed != 0) {
        ::close(ends[0]);
        unavailable_ = true;
        return false;
    }
    pid_ = pid;
    socket_ = ends[0];
    startedBy_ = threadNumber();
    return true;
}

void HelperProcess::stop()
{
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
}

bool HelperProcess::send(std::string_view request, int fileDescriptor)
{
    iovec part {const_cast<char*>(request.data()), request.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &fileDescriptor, sizeof(int));
    // MSG_NOSIGNAL: a helper that died must not take this process down with SIGPIPE.
    ssize_t sent;
    do {
        sent = ::sendmsg(socket_, &message, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(request.size());
}

std::optional<std::string> HelperProcess::ask(std::string_view request, int fileDescriptor,
                                              std::chrono::milliseconds deadline,
                                              const std::function<bool()>& stopRequested)
{
    if (unavailable_)
        return std::nullopt;
    // A helper that went away since the last answer (killed from outside, or with the thread
    // that started it) is started afresh, so that this file is not charged with its end.
    if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        stop();
    }
    if (socket_ >= 0 && !startedOnThisThread())
        stop();
    if (socket_ < 0 && !start())
        return std::nullopt;
    if (!send(request, fileDescriptor)) {
        stop();
        if (!start() || !send(request, fileDescriptor)) {
            stop();
            return std::nullopt;
        }
    }
    const auto giveUpAt = std::chrono::steady_clock::now() + deadline;
    std::string answer;
    char buffer[4096];
    while (!answerComplete(answer)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUpAt - std::chrono::steady_clock::now());
        if (left.count() <= 0 || (stopRequested && stopRequested())) {
            stop();
            return std::nullopt;
        }
        pollfd waiting {socket_, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(std::min(left, kStopCheckInterval).count()));
        if (ready < 0 && errno != EINTR) {
            stop();
            return std::nullopt;
        }
        if (ready <= 0)
            continue;
        const ssize_t got = ::read(socket_, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // The helper died in the middle of the file: it is started again for the next.
            stop();
            return std::nullopt;
        }
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    return answer;
}

} // namespace lw
