#pragma once

#include <cstdint>
#include <string>

namespace lw {

// How far a run has come: the folders listed of those to list, and the files listed so far.
struct RunProgress {
    std::uint64_t foldersListed = 0;
    std::uint64_t folders = 0; // 0 while the folders are still being found
    std::uint64_t files = 0;
};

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
    // Given at each folder and as its files come; a host that shows only the status text
    // leaves it.
    virtual void setProgress(const RunProgress&) {}
    // While offered, the host shows " Cancel" and a press on it asks the run to stop.
    virtual void offerCancel(bool offered) = 0;
    virtual void handlePendingInput() = 0;
    virtual bool cancelRequested() const = 0;
    virtual void reportReadError(const std::string& message) = 0;
};

} // namespace lw
