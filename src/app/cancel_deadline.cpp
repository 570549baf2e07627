#include "app/cancel_deadline.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "platform/unfinished_files.h"

namespace lw {
namespace {

// How long a cancelled run has to end by itself: one that is not stuck ends well within it,
// and the whole stays within the 100 ms a cancel has.
constexpr long kGraceNanoseconds = 40'000'000;
// A finished output being put in place is waited for, a little at a time.
constexpr long kPuttingInPlaceNanoseconds = 5'000'000;
// The timer's signal: nothing else in the program uses it.
constexpr int kDeadlineSignal = SIGALRM;

enum : int { kRunning, kEndedByRun, kEndedByDeadline };

// Read and written by signal handlers and threads alike: lock-free atomics only.
std::atomic<int> ender = kRunning;
std::atomic<bool> timerReady = false;
std::atomic<int> leavingStatus = 0;
std::atomic<const char*> leavingMessage = "";
std::atomic<bool> clearsProgressLine = false;
timer_t timer {};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free
              && std::atomic<const char*>::is_always_lock_free);

void setTimer(long nanoseconds)
{
    itimerspec when {};
    when.it_value.tv_nsec = nanoseconds;
    ::timer_settime(timer, 0, &when, nullptr);
}

void say(const char* text)
{
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
}

extern "C" void onDeadline(int)
{
    int running = kRunning;
    if (!ender.compare_exchange_strong(running, kEndedByDeadline))
        return; // the run ended by itself meanwhile
    if (!removeUnfinishedFiles()) {
        // A finished output is being put in place: the run may go on until that is done.
        ender = kRunning;
        setTimer(kPuttingInPlaceNanoseconds);
        return;
    }
    // Plain writes: whatever a stuck thread holds, stdio's locks included, is not waited for.
    if (clearsProgressLine)
        say("\r\033[K");
    // As every message of the program: its name first, the status text without its blank.
    const char* message = leavingMessage.load();
    while (*message == ' ')
        ++message;
    say("listwright: ");
    say(message);
    say("\n");
    ::_exit(leavingStatus);
}

} // namespace

CancelDeadline::CancelDeadline(const char* message, bool clearProgressLine)
{
    ender = kRunning;
    leavingMessage = message;
    clearsProgressLine = clearProgressLine;
    struct sigaction action {};
    action.sa_handler = onDeadline;
    sigemptyset(&action.sa_mask);
    // Calls the timer's signal lands in go on: only the leaving matters, not the interruption.
    action.sa_flags = SA_RESTART;
    ::sigaction(kDeadlineSignal, &action, nullptr);
    sigevent event {};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = kDeadlineSignal;
    timerReady = ::timer_create(CLOCK_MONOTONIC, &event, &timer) == 0;
}

CancelDeadline::~CancelDeadline()
{
    claimRunEnd();
    if (timerReady.exchange(false))
        ::timer_delete(timer);
    // The handler stays: a signal of the timer still on its way finds the end claimed and
    // does nothing, where the default action would end the process.
}

void CancelDeadline::setMessage(const char* message)
{
    leavingMessage = message;
}

void CancelDeadline::arm(int exitStatus)
{
    leavingStatus = exitStatus;
    if (timerReady)
        setTimer(kGraceNanoseconds);
}

void CancelDeadline::claimRunEnd()
{
    int running = kRunning;
    if (ender.compare_exchange_strong(running, kEndedByRun) || running == kEndedByRun)
        return;
    // The process is being ended: nothing more may be written meanwhile.
    for (;;)
        ::pause();
}

} // namespace lw
