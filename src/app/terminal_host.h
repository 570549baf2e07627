#pragma once

#include <atomic>
#include <chrono>
#include <csignal>
#include <iterator>
#include <string>

#include "app/cancel_deadline.h"
#include "listing/listing_run.h"
#include "listing/run_host.h"

namespace lw {

// The command line's surroundings for a run: progress on stderr when it is a terminal,
// and Ctrl-C, SIGTERM or SIGHUP as the Cancel request; a second one ends the process at
// once. A cancelled run that has not ended by itself shortly after the signal, because a
// thread of it is stuck, is ended all the same (app/cancel_deadline.h).
class TerminalHost final : public RunHost {
public:
    explicit TerminalHost(bool showProgress);
    ~TerminalHost() override;

    void setStatus(const std::string& text) override;
    void setProgress(const RunProgress& progress) override;
    // The signals are heard for as long as the host lives, offered or not.
    void offerCancel(bool) override {}
    // Draws what the throttle held back once its time has come, so that the line is never
    // left behind the run while a large folder is listed.
    void handlePendingInput() override;
    bool cancelRequested() const override;
    // Each on a line of its own on stderr, as it happens.
    void reportReadError(const std::string& message) override;

    // Ends the progress line where the run ended: its last state is drawn and kept, as the
    // line that says how far the run came. (A message while the run goes on clears the line
    // instead, and it is drawn again after.)
    void finishProgress();

    // The exit status of a run that ended: 1 when anything could not be read (each failure
    // was reported as it came), after a last line saying how many folders and files could
    // not be read; 0 otherwise.
    int readFailureExitStatus(const ListingRun& run);
    // A line "listwright: MESSAGE" on stderr, names escaped as on the progress line. A
    // progress line on the terminal is cleared first. Safe from any thread.
    static void complain(const std::string& message);

    // The exit status of a run the signal cancelled: 130 after Ctrl-C, 143 after SIGTERM,
    // 129 after SIGHUP.
    int cancelledExitStatus() const;
    // What a cancelled run says on stderr, however it ends; " Export canceled" unless set.
    void setCancelledMessage(const char* message);
    // Ends a cancelled run that came to its end by itself: says so, gives the exit status.
    int endCancelled();

    static constexpr int kCancelSignals[] = {SIGINT, SIGTERM, SIGHUP};

private:
    void drawIfDue();
    void draw();
    void clearLine();

    bool showProgress_;
    bool drawn_ = false;
    std::atomic<bool> stale_ = false; // changed since it was last drawn, or cleared for a message
    std::string walkText_; // while the folders are found
    std::string folder_;   // the folder being listed
    RunProgress progress_;
    std::chrono::steady_clock::time_point lastDraw_ {};
    struct sigaction previousActions_[std::size(kCancelSignals)] {};
    const char* cancelledMessage_;
    CancelDeadline deadline_;
};

} // namespace lw
