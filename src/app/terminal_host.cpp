#include "app/terminal_host.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "app/terminal_text.h"
#include "listing/status_texts.h"
#include "listing/summary_text.h"
#include "platform/text_layout.h"
#include "platform/unfinished_files.h"

namespace lw {
namespace {

// Ctrl-C, a termination request and a hang-up all ask the run to stop: each ends the
// export with what was written complete, rather than losing the buffered output.
constexpr auto& kCancelSignals = TerminalHost::kCancelSignals;

// Set by the handler, read by whichever thread reaches a check point or waits on the
// output: an atomic that is lock-free is both signal-safe and safe between threads, which
// a volatile sig_atomic_t is not.
std::atomic<int> cancellingSignal = 0;
static_assert(std::atomic<int>::is_always_lock_free);
// Where the handler tells the host's watcher that a signal came; -1 when nobody watches.
std::atomic<int> signalWakeFd = -1;

// How long a cancelled run has to end by itself before the host ends the process: a run
// that is not stuck ends well within it, and the whole stays within the 100 ms a cancel has.
constexpr auto kCancelGrace = std::chrono::milliseconds(40);

extern "C" void onCancelSignal(int signal)
{
    const int savedErrno = errno;
    if (const int wake = signalWakeFd.load(); wake >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(wake, "!", 1);
    }
    errno = savedErrno;
    int none = 0;
    cancellingSignal.compare_exchange_strong(none, signal);
    // The default actions come back: a second signal ends the process at once, for a run
    // stuck where no check point comes.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (const int cancelSignal : kCancelSignals)
        ::sigaction(cancelSignal, &fallback, nullptr);
}

std::size_t terminalWidth()
{
    winsize size {};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1)
        return size.ws_col - 1;
    return 79;
}

} // namespace

TerminalHost::TerminalHost(bool showProgress)
    : showProgress_(showProgress && ::isatty(STDERR_FILENO)), cancelledMessage_(status_text::kExportCanceled)
{
    cancellingSignal = 0;
    // Non-blocking: a handler never waits on a full pipe; one byte is enough to wake the watcher.
    if (::pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) == 0) {
        watcher_ = std::thread([this] { watchForStuckRun(); });
        signalWakeFd = wakePipe_[1];
    }
    struct sigaction action {};
    action.sa_handler = onCancelSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kCancelSignals)
        sigaddset(&action.sa_mask, signal);
    for (std::size_t i = 0; i < std::size(kCancelSignals); ++i) {
        ::sigaction(kCancelSignals[i], nullptr, &previousActions_[i]);
        // A signal ignored by whoever started the run (nohup, a background job) stays ignored.
        if (previousActions_[i].sa_handler != SIG_IGN)
            ::sigaction(kCancelSignals[i], &action, nullptr);
    }
}

TerminalHost::~TerminalHost()
{
    claimTheEnd();
    finishProgress();
    for (std::size_t i = 0; i < std::size(kCancelSignals); ++i)
        ::sigaction(kCancelSignals[i], &previousActions_[i], nullptr);
    signalWakeFd = -1;
    if (watcher_.joinable()) {
        {
            const std::lock_guard lock(endMutex_);
            runEnded_ = true;
        }
        ended_.notify_all();
        [[maybe_unused]] const ssize_t written = ::write(wakePipe_[1], "", 1);
        watcher_.join();
    }
    for (const int fd : wakePipe_) {
        if (fd >= 0)
            ::close(fd);
    }
}

void TerminalHost::claimTheEnd()
{
    int running = kRunning;
    if (ender_.compare_exchange_strong(running, kEndedByRun) || running == kEndedByRun)
        return;
    // The watcher is ending the process: nothing more may be written meanwhile.
    for (;;)
        ::pause();
}

void TerminalHost::watchForStuckRun()
{
    pollfd wake {wakePipe_[0], POLLIN, 0};
    while (::poll(&wake, 1, -1) < 0 && errno == EINTR) {
    }
    std::unique_lock lock(endMutex_);
    if (ended_.wait_for(lock, kCancelGrace, [this] { return runEnded_; }))
        return;
    lock.unlock();
    int running = kRunning;
    if (ender_.compare_exchange_strong(running, kEndedByHost))
        leaveNow();
}

void TerminalHost::leaveNow()
{
    // Whatever the stuck thread holds, stdio's locks included, is not waited for: plain writes.
    removeUnfinishedFiles();
    const auto say = [](const char* text) { [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text)); };
    if (showProgress_)
        say("\r\033[K");
    say(cancelledMessage_.load());
    say("\n");
    ::_exit(cancelledExitStatus());
}

int TerminalHost::endCancelled()
{
    claimTheEnd();
    finishProgress();
    std::fprintf(stderr, "%s\n", cancelledMessage_.load());
    return cancelledExitStatus();
}

void TerminalHost::setStatus(const std::string& text)
{
    if (!showProgress_)
        return;
    text_ = text;
    // Redrawing for every folder would cost more than listing it: a few times a second is
    // enough for the eye, and the final text is drawn when the run ends.
    const auto now = std::chrono::steady_clock::now();
    if (now - lastDraw_ >= std::chrono::milliseconds(100)) {
        lastDraw_ = now;
        draw();
    }
}

void TerminalHost::draw()
{
    // Folder names come from anyone who could create one: escaped, they cannot drive the terminal.
    const std::string shown(leadingCharacters(terminalSafeText(text_), terminalWidth()));
    std::fprintf(stderr, "\r%s\033[K", shown.c_str());
    std::fflush(stderr);
    drawn_ = true;
}

bool TerminalHost::cancelRequested() const
{
    return cancellingSignal != 0;
}

int TerminalHost::cancelledExitStatus() const
{
    // The shell's convention for a process ended by a signal: 128 and its number.
    const int signal = cancellingSignal.load();
    return 128 + (signal != 0 ? signal : SIGINT);
}

void TerminalHost::reportReadError(const std::string& message)
{
    finishProgress();
    complain(message);
}

void TerminalHost::complain(const std::string& message)
{
    // Messages name folders and files, whose names may hold anything.
    std::fprintf(stderr, "listwright: %s\n", terminalSafeText(message).c_str());
}

int TerminalHost::readFailureExitStatus(const ListingRun& run)
{
    if (run.ReadErrors == 0)
        return 0;
    finishProgress();
    if (const std::string unread = unreadItemsText(run); !unread.empty())
        complain(unread);
    return 1;
}

void TerminalHost::finishProgress()
{
    if (drawn_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        drawn_ = false;
    }
}

} // namespace lw
