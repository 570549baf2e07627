#pragma once

#include <chrono>

#include "listing/listing_writer.h"

namespace lw {

class StatusPanels;

// The main window's surroundings for a run: status texts go to the status bar, pending
// window events are handled at the check points, and the Cancel panel sets the request.
class StatusBarHost final : public RunHost {
public:
    explicit StatusBarHost(StatusPanels& panels);

    // Called once before each run: no cancel request, events handled at the first check.
    void beginRun();
    void requestCancel() { cancelRequested_ = true; }

    void setStatus(int panel, const std::string& text) override;
    void handlePendingInput() override;
    bool cancelRequested() const override { return cancelRequested_; }

private:
    StatusPanels& panels_;
    bool cancelRequested_ = false;
    std::chrono::steady_clock::time_point lastEvents_ {};
};

} // namespace lw
