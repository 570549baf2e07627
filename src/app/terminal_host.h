#pragma once

#include <chrono>
#include <string>

#include "listing/run_host.h"

namespace lw {

// The command line's surroundings for a run: progress on stderr when it is a terminal,
// and Ctrl-C as the Cancel request; a second Ctrl-C ends the process at once, for a run
// stuck where no check point comes.
class TerminalHost final : public RunHost {
public:
    explicit TerminalHost(bool showProgress);
    ~TerminalHost() override;

    void setStatus(const std::string& text) override;
    // Ctrl-C is heard for as long as the host lives, offered or not.
    void offerCancel(bool) override {}
    void handlePendingInput() override {}
    bool cancelRequested() const override;
    // Each on a line of its own on stderr, as it happens.
    void reportReadError(const std::string& message) override;

    // Clears the progress line so a message can follow.
    void finishProgress();

private:
    void draw();

    bool showProgress_;
    bool drawn_ = false;
    std::string text_;
    std::chrono::steady_clock::time_point lastDraw_ {};
};

} // namespace lw
