#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <sys/types.h>

namespace lw {

// An output that could not be opened, written or put in place, with the system's
// description of why: "PATH: No space left on device".
class StagedOutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An output file that nobody sees unfinished. A regular file (or one a link leads to) is
// written as a new file in its folder, unnamed where the kernel offers O_TMPFILE, and takes
// the target's place only on commit(), with the target's mode and owner; a target with
// other hard links, or whose owner or mode the new file cannot take, gets the finished
// contents copied into it instead, so that its links, owner and mode stay. Anything else is
// written straight through, as the text export does: "-" and the descriptor names
// (/dev/stdout, /dev/fd/N ...), FIFOs, devices, sockets. A link itself is never replaced,
// and a target the user could not write is refused as the text export refuses it.
class StagedOutput {
public:
    enum class Way { Through, Renamed, CopiedBack };

    // Opening can wait, for a FIFO's reader: when `stopRequested` answers true after a
    // signal broke the wait, the output stays unopened (see isOpen) and nothing is thrown.
    explicit StagedOutput(const std::string& path, const std::function<bool()>& stopRequested = {}); // throws StagedOutputError
    // Without commit(), an unfinished new file disappears and the target stays as it was
    // (a written-through target keeps what reached it).
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    bool isOpen() const { return writeFd_ >= 0; }
    // Where the contents go, blocking writes; stays owned by this object.
    int fd() const { return writeFd_; }
    // The path as messages name it.
    const std::string& shownPath() const { return shownPath_; }
    Way way() const { return way_; }

    // Puts the finished contents in place. Throws StagedOutputError.
    void commit();

private:
    void openTarget(const std::string& path, const std::function<bool()>& stopRequested);
    void stageBeside(const std::string& folder, const std::string& name);
    bool takeTargetsOwnerAndMode();
    void copyIntoTarget();
    void linkIntoFolder();
    [[noreturn]] void fail(int error) const;
    void release();

    std::string shownPath_;
    Way way_ = Way::Through;
    int targetFd_ = -1;  // the existing target, when one was opened
    int folderFd_ = -1;  // the folder a staged file is put in
    int writeFd_ = -1;   // the staged file, or the target written through
    std::string name_;   // the target's name in that folder
    std::string tempName_; // the staged file's name, when it has one
    bool unnamed_ = false; // the staged file was made with O_TMPFILE
    uid_t targetOwner_ = 0;
    gid_t targetGroup_ = 0;
    mode_t targetMode_ = 0;
    bool targetExisted_ = false;
};

} // namespace lw
