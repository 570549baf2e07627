#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

#include "listing/listing_run.h"
#include "listing/run_host.h"

namespace lw {

// The command line's surroundings for a run: progress on stderr when it is a terminal,
// and Ctrl-C, SIGTERM or SIGHUP as the Cancel request; a second one ends the process at
// once.
//
// A cancelled run that has not ended by itself shortly after the signal is ended by the
// host: a thread can be stuck where no check point comes and no signal reaches (a write to
// a pipe nobody reads, a read from a file system that never answers), and the run must not
// wait for it. The process then leaves at once, with the cancelled run's message and exit
// status, after removing the temporary files of outputs still unfinished.
class TerminalHost final : public RunHost {
public:
    explicit TerminalHost(bool showProgress);
    ~TerminalHost() override;

    void setStatus(const std::string& text) override;
    // The signals are heard for as long as the host lives, offered or not.
    void offerCancel(bool) override {}
    void handlePendingInput() override {}
    bool cancelRequested() const override;
    // Each on a line of its own on stderr, as it happens.
    void reportReadError(const std::string& message) override;

    // Clears the progress line so a message can follow.
    void finishProgress();

    // The exit status of a run that ended: 1 when anything could not be read (each failure
    // was reported as it came), after a last line saying how many folders and files could not be read;
    // 0 otherwise.
    int readFailureExitStatus(const ListingRun& run);
    // A line "listwright: MESSAGE" on stderr, names escaped as on the progress line.
    static void complain(const std::string& message);

    // The exit status of a run the signal cancelled: 130 after Ctrl-C, 143 after SIGTERM,
    // 129 after SIGHUP.
    int cancelledExitStatus() const;
    // What a cancelled run says on stderr, however it ends; " Export canceled" unless set.
    void setCancelledMessage(const char* message) { cancelledMessage_ = message; }
    // Ends a cancelled run that came to its end by itself: says so, gives the exit status.
    int endCancelled();

    static constexpr int kCancelSignals[] = {SIGINT, SIGTERM, SIGHUP};

private:
    void draw();
    // The run is over and the process may go on to its exit; never returns when the host
    // has begun to end the process.
    void claimTheEnd();
    void watchForStuckRun();
    [[noreturn]] void leaveNow();

    bool showProgress_;
    bool drawn_ = false;
    std::string text_;
    std::chrono::steady_clock::time_point lastDraw_ {};
    struct sigaction previousActions_[std::size(kCancelSignals)] {};

    std::atomic<const char*> cancelledMessage_;
    enum : int { kRunning, kEndedByRun, kEndedByHost };
    std::atomic<int> ender_ = kRunning;
    int wakePipe_[2] = {-1, -1}; // the signal handler writes a byte when a signal comes
    std::mutex endMutex_;
    std::condition_variable ended_;
    bool runEnded_ = false;
    std::thread watcher_;
};

} // namespace lw
