#pragma once

#include <string>

namespace lw {

// Named files that a run is still making and that must not outlive the process: the
// temporary beside an output that is staged under a name of its own. A process that ends
// without unwinding, because a thread of it is stuck where nothing can reach it, removes
// them first (removeUnfinishedFiles), so an interrupted run leaves nothing beside its target.
void addUnfinishedFile(int folderFd, const std::string& name);
void forgetUnfinishedFile(int folderFd, const std::string& name);

// Removes every file still registered. Waits while a finished file is being put in place
// (PuttingInPlace), so that a target is never left half rewritten.
void removeUnfinishedFiles();

// While it lives, removeUnfinishedFiles waits: for the copy of a finished output into its
// target, which the process must not end in the middle of.
class PuttingInPlace {
public:
    PuttingInPlace();
    ~PuttingInPlace();
    PuttingInPlace(const PuttingInPlace&) = delete;
    PuttingInPlace& operator=(const PuttingInPlace&) = delete;
};

} // namespace lw
