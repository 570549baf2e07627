#include "app/terminal_host.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

#include "listing/status_texts.h"
#include "listing/summary_text.h"
#include "platform/terminal_text.h"
#include "platform/text_layout.h"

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

extern "C" void onCancelSignal(int signal)
{
    int none = 0;
    cancellingSignal.compare_exchange_strong(none, signal);
    CancelDeadline::arm(128 + cancellingSignal.load());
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
    : showProgress_(showProgress && ::isatty(STDERR_FILENO))
    , cancelledMessage_(status_text::kExportCanceled)
    , deadline_(cancelledMessage_, showProgress_)
{
    cancellingSignal = 0;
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
    CancelDeadline::claimRunEnd();
    finishProgress();
    for (std::size_t i = 0; i < std::size(kCancelSignals); ++i)
        ::sigaction(kCancelSignals[i], &previousActions_[i], nullptr);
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

void TerminalHost::setCancelledMessage(const char* message)
{
    cancelledMessage_ = message;
    deadline_.setMessage(message);
}

int TerminalHost::endCancelled()
{
    CancelDeadline::claimRunEnd();
    finishProgress();
    std::fprintf(stderr, "%s\n", cancelledMessage_);
    return cancelledExitStatus();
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
