#include "app/terminal_host.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <sys/ioctl.h>
#include <unistd.h>

#include "app/command_line_language.h"
#include "listing/status_texts.h"
#include "listing/summary_text.h"
#include "platform/screen_columns.h"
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

// Messages and the progress line share stderr, and Qt may log from a thread of its own: one
// at a time, so a message never lands inside the progress line.
std::mutex stderrMutex;
// The host whose progress line is on the terminal, so a message can clear it first.
TerminalHost* hostShowingProgress = nullptr;

constexpr std::string_view kPrefix = "listwright: ";

std::string progressLine(const RunProgress& progress, const std::string& folder, const std::string& walkText)
{
    if (progress.folders == 0)
        return walkText.empty() ? folder : walkText; // before the folders are known
    // Drawn a few times a second at most: the look-up of the text costs nothing that shows.
    std::string line = withArguments(progress.files == 1 ? translate("lw::CommandLine", "%1 of %2 folders, %3 file")
                                                         : translate("lw::CommandLine", "%1 of %2 folders, %3 files"),
                                     {decimalText(progress.foldersListed), decimalText(progress.folders), decimalText(progress.files)});
    // Once every folder is listed, the last one's name would only stand in the way.
    if (progress.foldersListed < progress.folders && !folder.empty())
        line += ": " + folder;
    return line;
}

// The end of a cancelled run as the command line says it, in the user's language; a static
// `statusText` of another kind as it is. Made once and kept for the whole process: the
// deadline may say it from its signal handler.
const char* leavingText(const char* statusText)
{
    static const std::string exportCanceled = translate("lw::CommandLine", "Export canceled");
    static const std::string printingCanceled = translate("lw::CommandLine", "Printing canceled");
    static const std::string compareCanceled = translate("lw::CommandLine", "Compare canceled");
    const std::string_view status = trimBlanks(statusText);
    if (status == trimBlanks(status_text::kPrintingCanceled))
        return printingCanceled.c_str();
    if (status == trimBlanks(status_text::kCompareCanceled))
        return compareCanceled.c_str();
    if (status == trimBlanks(status_text::kExportCanceled))
        return exportCanceled.c_str();
    return statusText;
}

} // namespace

TerminalHost::TerminalHost(bool showProgress)
    : showProgress_(showProgress && ::isatty(STDERR_FILENO))
    , cancelledMessage_(leavingText(status_text::kExportCanceled))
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
    const std::string_view status = text;
    if (status.starts_with(status_text::kProcessingDirectory))
        folder_ = status.substr(std::string_view(status_text::kProcessingDirectory).size());
    else if (status.starts_with(status_text::kRetrievingDirectoryNames))
        walkText_ = trimBlanks(status);
    else
        return; // the end of the run, said on a line of its own
    stale_ = true;
    drawIfDue();
}

void TerminalHost::setProgress(const RunProgress& progress)
{
    if (!showProgress_)
        return;
    progress_ = progress;
    stale_ = true;
    drawIfDue();
}

void TerminalHost::handlePendingInput()
{
    if (stale_)
        drawIfDue();
}

void TerminalHost::drawIfDue()
{
    // Redrawing for every folder would cost more than listing it: a few times a second is
    // enough for the eye, and the last state is drawn when the run ends.
    const auto now = std::chrono::steady_clock::now();
    if (now - lastDraw_ >= std::chrono::milliseconds(100)) {
        lastDraw_ = now;
        draw();
    }
}

void TerminalHost::draw()
{
    // Folder names come from anyone who could create one: escaped, they cannot drive the
    // terminal. Cut to the columns the terminal has, so the line never wraps: a wrapped
    // line would stay behind when the next one is drawn.
    const std::string line = std::string(kPrefix) + terminalSafeText(progressLine(progress_, folder_, walkText_));
    const std::string_view shown = leadingScreenColumns(line, terminalWidth());
    const std::lock_guard lock(stderrMutex);
    std::fprintf(stderr, "\r%.*s\033[K", static_cast<int>(shown.size()), shown.data());
    std::fflush(stderr);
    drawn_ = true;
    stale_ = false;
    hostShowingProgress = this;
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
    cancelledMessage_ = leavingText(message);
    deadline_.setMessage(cancelledMessage_);
}

int TerminalHost::endCancelled()
{
    CancelDeadline::claimRunEnd();
    finishProgress();
    complain(std::string(trimBlanks(cancelledMessage_)));
    return cancelledExitStatus();
}

void TerminalHost::reportReadError(const std::string& message)
{
    complain(message);
}

void TerminalHost::complain(const std::string& message)
{
    const std::lock_guard lock(stderrMutex);
    if (hostShowingProgress)
        hostShowingProgress->clearLine();
    // Messages name folders and files, whose names may hold anything.
    std::fprintf(stderr, "%.*s%s\n", static_cast<int>(kPrefix.size()), kPrefix.data(), terminalSafeText(message).c_str());
    std::fflush(stderr);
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
    if (!showProgress_)
        return;
    if (stale_)
        draw();
    const std::lock_guard lock(stderrMutex);
    if (drawn_) {
        // The last state stays, as the line that says how far the run came.
        std::fputs("\n", stderr);
        std::fflush(stderr);
        drawn_ = false;
    }
    if (hostShowingProgress == this)
        hostShowingProgress = nullptr;
}

// With stderrMutex held.
void TerminalHost::clearLine()
{
    if (drawn_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        drawn_ = false;
        stale_ = true; // drawn again after the message
    }
}

} // namespace lw
