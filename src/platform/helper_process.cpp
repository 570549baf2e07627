#include "platform/helper_process.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/descriptor_passing.h"
#include "platform/helper_launcher.h"
#include "platform/helper_spawn.h"

namespace lw {
namespace {

// Cancel is asked about this often while the helper works.
constexpr std::chrono::milliseconds kStopCheckInterval {100};

// The first helper from a launcher waits until it has loaded its libraries.
constexpr std::chrono::milliseconds kLaunchDeadline {10000};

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

bool HelperProcess::readyOnThisThread() const
{
    return socket_ >= 0 && (process_ >= 0 || startedBy_ == threadNumber());
}

HelperProcess::HelperProcess(std::string program, HelperLauncher* launcher)
    : program_(std::move(program))
    , launcher_(launcher)
{
}

HelperProcess::~HelperProcess()
{
    stop();
}

bool HelperProcess::start()
{
    if (launcher_) {
        if (const std::optional<HelperLauncher::Helper> helper = launcher_->launch(kLaunchDeadline)) {
            socket_ = helper->socket;
            process_ = helper->process;
            return true;
        }
    }
    pid_t pid = -1;
    if (!spawnHelper(program_, {}, pid, socket_)) {
        unavailable_ = true;
        return false;
    }
    pid_ = pid;
    startedBy_ = threadNumber();
    return true;
}

void HelperProcess::stop()
{
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
    if (process_ >= 0) {
        // The launcher reaps its helpers: nothing to wait for here.
        ::syscall(SYS_pidfd_send_signal, process_, SIGKILL, nullptr, 0);
        ::close(process_);
        process_ = -1;
    }
    if (pid_ > 0) {
        killAndReap(pid_);
        pid_ = -1;
    }
}

bool HelperProcess::ended() const
{
    if (process_ >= 0) {
        pollfd watching {process_, POLLIN, 0};
        return ::poll(&watching, 1, 0) > 0;
    }
    return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == pid_;
}

std::optional<std::string> HelperProcess::ask(std::string_view request, int fileDescriptor,
                                              std::chrono::milliseconds deadline,
                                              const std::function<bool()>& stopRequested)
{
    if (unavailable_)
        return std::nullopt;
    // A helper that went away since the last answer (killed from outside, or with the thread
    // that started it) is started afresh, so that this file is not charged with its end.
    if (socket_ >= 0 && ended()) {
        pid_ = -1; // reaped
        stop();
    }
    if (socket_ >= 0 && !readyOnThisThread())
        stop();
    if (socket_ < 0 && !start())
        return std::nullopt;
    if (!sendWithDescriptor(socket_, request, fileDescriptor)) {
        stop();
        if (!start() || !sendWithDescriptor(socket_, request, fileDescriptor)) {
            stop();
            return std::nullopt;
        }
    }
    const auto giveUpAt = std::chrono::steady_clock::now() + deadline;
    std::string answer;
    char buffer[4096];
    while (!answerComplete(answer)) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(giveUpAt - std::chrono::steady_clock::now());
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
