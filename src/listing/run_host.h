#pragma once

#include <cstddef>
#include <string>

namespace lw {

// What a run needs of its surroundings: a place for its progress text, a way to offer
// Cancel while it may be asked for, a chance for pending input to be handled at every
// check point, the cancel request, and a place to say that a folder or file could not be
// read (a fault, not a refusal of access), so that a listing that lacks something never
// looks complete.
class RunHost {
public:
    virtual ~RunHost() = default;
    // The progress or result text (the status bar's left panel).
    virtual void setStatus(const std::string& text) = 0;
    // While offered, the host shows " Cancel" and a press on it asks the run to stop.
    virtual void offerCancel(bool offered) = 0;
    virtual void handlePendingInput() = 0;
    virtual bool cancelRequested() const = 0;
    virtual void reportReadError(const std::string& message) = 0;
    // How many of the run's folders are listed, once their number is known; a host that
    // shows only texts leaves it.
    virtual void setProgress(std::size_t done, std::size_t total) { (void)done, (void)total; }
};

} // namespace lw
