/*
 * Obtains helper processes from a launcher process that is spawned on the first need and then
 * asked over a socket for each helper. launch() starts the launcher if necessary, askForHelper()
 * sends it one end of a new socket pair and waits for the helper's descriptor, and a launcher that
 * fails to answer is stopped. The mutex keeps each request and its answer together.
 */
#include "platform/helper_launcher.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/descriptor_passing.h"
#include "platform/helper_spawn.h"

namespace lw {
namespace {

constexpr std::string_view kStart = "start\n";
constexpr std::string_view kStarted = "started\nend\n";
constexpr std::string_view kNone = "none\nend\n";

} // namespace

HelperLauncher::HelperLauncher(std::string program) : program_(std::move(program)) {}

HelperLauncher::~HelperLauncher()
{
    stop();
}

// Takes no lock itself because launch() calls it with mutex_ held. Resetting both members lets
// startLauncher() spawn again and makes a second call harmless.
void HelperLauncher::stop()
{
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
    if (pid_ > 0) {
        killAndReap(pid_);
        pid_ = -1;
    }
}

void HelperLauncher::prepare()
{
    const std::lock_guard lock(mutex_);
    startLauncher();
}

bool HelperLauncher::startLauncher()
{
    if (unavailable_)
        return false;
    // A spawn that fails once is final for this object: later calls give up at once.
    if (socket_ < 0 && !spawnHelper(program_, {"--launcher"}, pid_, socket_))
        unavailable_ = true;
    return socket_ >= 0;
}

std::optional<HelperLauncher::Helper> HelperLauncher::launch(std::chrono::milliseconds deadline)
{
    const std::lock_guard lock(mutex_);
    if (!startLauncher())
        return std::nullopt;
    bool answered = false;
    std::optional<Helper> helper = askForHelper(deadline, answered);
    // Dropping the launcher also keeps a late answer from being read as the reply to the next
    // request.
    if (!answered) {
        // A launcher that died or does not answer is started afresh for the next helper.
        stop();
    }
    return helper;
}

std::optional<HelperLauncher::Helper> HelperLauncher::askForHelper(std::chrono::milliseconds deadline, bool& answered)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        answered = true; // no fault of the launcher's
        return std::nullopt;
    }
    // The message carries its own copy of ends[1]. Ours is closed at once, or ends[0] would never
    // see the end of the stream when the helper exits.
    const bool sent = sendWithDescriptor(socket_, kStart, ends[1]);
    ::close(ends[1]);
    if (!sent) {
        ::close(ends[0]);
        return std::nullopt;
    }
    // The answer comes in one message with the new process beside it; the first one waits
    // until the launcher has loaded its libraries.
    const auto giveUpAt = std::chrono::steady_clock::now() + deadline;
    std::string answer;
    int process = -1;
    while (!answer.ends_with("end\n")) {
        // Rounded up, so 0.3 ms left polls for 1 ms instead of counting as expired. Recomputing
        // from giveUpAt keeps interruptions from extending the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(giveUpAt - std::chrono::steady_clock::now());
        pollfd waiting {socket_, POLLIN, 0};
        const int ready = left.count() > 0 ? ::poll(&waiting, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        char buffer[64];
        int received = -1;
        const ssize_t got = ready > 0 ? receiveWithDescriptor(socket_, buffer, sizeof buffer, received) : -1;
        if (received >= 0) {
            if (process >= 0)
                ::close(process);
            process = received;
        }
        if (got <= 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    // "none": the launcher could not make a copy of itself this time.
    answered = answer == kStarted || answer == kNone;
    if (answer != kStarted || process < 0) {
        if (process >= 0)
            ::close(process);
        ::close(ends[0]);
        return std::nullopt;
    }
    return Helper {ends[0], process};
}

} // namespace lw
