#pragma once

#include <chrono>
#include <csignal>
#include <iterator>
#include <string>

#include "listing/listing_run.h"
#include "listing/run_host.h"

namespace lw {

// The command line's surroundings for a run: progress on stderr when it is a terminal,
// and Ctrl-C, SIGTERM or SIGHUP as the Cancel request; a second one ends the process at
// once, for a run stuck where no check point comes.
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

    static constexpr int kCancelSignals[] = {SIGINT, SIGTERM, SIGHUP};

private:
    void draw();

    bool showProgress_;
    bool drawn_ = false;
    std::string text_;
    std::chrono::steady_clock::time_point lastDraw_ {};
    struct sigaction previousActions_[std::size(kCancelSignals)] {};
};

} // namespace lw
