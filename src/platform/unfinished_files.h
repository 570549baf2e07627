#pragma once

#include <string>

namespace lw {

// Named files that a run is still making and that must not outlive the process: the
// temporary beside an output that is staged under a name of its own. A process that ends
// without unwinding, because a thread of it is stuck where nothing reaches it, removes
// them first, so that an interrupted run leaves nothing beside its target.
void addUnfinishedFile(int folderFd, const std::string& name);
void forgetUnfinishedFile(int folderFd, const std::string& name);

// Removes every file still registered; safe in a signal handler. Removes nothing and
// returns false while a finished output is being put in place (PuttingInPlace): the
// process must not end then, and can ask again a moment later.
bool removeUnfinishedFiles();

// While it lives, removeUnfinishedFiles refuses: for the copy of a finished output into its
// target, which leaves the target half rewritten when cut short.
class PuttingInPlace {
public:
    PuttingInPlace();
    ~PuttingInPlace();
    PuttingInPlace(const PuttingInPlace&) = delete;
    PuttingInPlace& operator=(const PuttingInPlace&) = delete;
};

} // namespace lw
