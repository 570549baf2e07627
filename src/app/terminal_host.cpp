#include "app/terminal_host.h"

#include <csignal>
#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/text_layout.h"

namespace lw {
namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void onInterrupt(int)
{
    interrupted = 1;
}

std::size_t terminalWidth()
{
    winsize size {};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1)
        return size.ws_col - 1;
    return 79;
}

} // namespace

TerminalHost::TerminalHost(bool showProgress) : showProgress_(showProgress && ::isatty(STDERR_FILENO))
{
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    // The first Ctrl-C puts the default action back: the second one ends the process.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
}

TerminalHost::~TerminalHost()
{
    finishProgress();
    std::signal(SIGINT, SIG_DFL);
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
    const std::string shown(leadingCharacters(text_, terminalWidth()));
    std::fprintf(stderr, "\r%s\033[K", shown.c_str());
    std::fflush(stderr);
    drawn_ = true;
}

bool TerminalHost::cancelRequested() const
{
    return interrupted != 0;
}

void TerminalHost::reportReadError(const std::string& message)
{
    finishProgress();
    std::fprintf(stderr, "listwright: %s\n", message.c_str());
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
