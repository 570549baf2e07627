#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "listing/run_host.h"

namespace lw {

class StatusPanels;

// The main window's surroundings for a run: the progress text goes to the left panel, the
// Cancel offer to the right one, pending window events are handled at the check points, and
// a press on the offered Cancel sets the request.
class StatusBarHost final : public RunHost {
public:
    explicit StatusBarHost(StatusPanels& panels);

    // Called once before each run: no cancel request, events handled at the first check.
    void beginRun();
    void requestCancel() { cancelRequested_ = true; }
    bool cancelOffered() const { return cancelOffered_; }

    void setStatus(const std::string& text) override;
    void offerCancel(bool offered) override;
    void handlePendingInput() override;
    bool cancelRequested() const override { return cancelRequested_; }
    // Kept for the window to show once the run is over: a message box per failure would
    // stop the run at each.
    void reportReadError(const std::string& message) override;
    // The folders listed of the run's, while there are several: one folder's run has no
    // way to go worth a bar.
    void setProgress(const RunProgress& progress) override;

    // The first failures of the last run and how many there were.
    const std::vector<std::string>& readErrors() const { return readErrors_; }
    std::size_t readErrorCount() const { return readErrorCount_; }

private:
    StatusPanels& panels_;
    bool cancelRequested_ = false;
    bool cancelOffered_ = false;
    std::vector<std::string> readErrors_;
    std::size_t readErrorCount_ = 0;
    std::chrono::steady_clock::time_point lastEvents_ {};
};

} // namespace lw
