#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/file_identity.h"
#include "platform/output_target.h"

namespace lw {

// When a regular file that is the output takes its new contents.
enum class Replacement {
    // Written as a new file beside it that takes its place once complete: a run that fails
    // or is interrupted leaves the file as it was, and nothing beside it.
    WhenComplete,
    // Emptied and written at once: what was written stays, also after a cancel or failure.
    AtOnce,
};

// An output file, its path resolved safely (platform/output_target.h). With
// Replacement::WhenComplete a regular file (or one a link leads to) is written as a new file
// in its folder, unnamed where the kernel offers O_TMPFILE, and takes the target's place only
// on commit(), with the target's mode and owner; a target with other hard links, or whose
// owner or mode the new file cannot take, gets the finished contents copied into it instead,
// so that its links, owner and mode stay. A name not taken yet is made only on commit().
// Anything else is written straight through: "-" and the descriptor names (/dev/stdout,
// /dev/fd/N ...), FIFOs, devices, sockets. A link itself is never replaced, and a target the
// user could not write is refused as the text export refuses it. The descriptor written to
// blocks.
class StagedOutput {
public:
    enum class Way { Straight, InPlace, Renamed, CopiedBack };

    // Opening can wait, for a FIFO's reader: when `stopRequested` answers true after a
    // signal broke the wait, the output stays unopened (see isOpen) and nothing is thrown.
    StagedOutput(const std::string& path, Replacement replacement,
                 const std::function<bool()>& stopRequested = {}); // throws StagedOutputError
    // Without commit(), an unfinished new file disappears and the target stays as it was
    // (a target written straight or in place keeps what reached it).
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    bool isOpen() const { return writeFd_ >= 0; }
    // Where the contents go; stays owned by this object.
    int fd() const { return writeFd_; }
    // The path as messages name it.
    const std::string& shownPath() const { return shownPath_; }
    Way way() const { return way_; }
    // The files this output is made of while it is written, the one written and the one it
    // replaces: a listing of a tree they lie in leaves them out of itself.
    const std::vector<FileIdentity>& files() const { return files_; }

    // Puts the finished contents in place and closes the output. A file written in place
    // that lost its name meanwhile (its folder removed) is a failure too: the listing is
    // gone. Throws StagedOutputError.
    void commit();

private:
    void openTarget(const std::string& path, Replacement replacement, const std::function<bool()>& stopRequested);
    void openExisting(const struct stat& existing, Replacement replacement, const std::function<bool()>& stopRequested);
    void stageBeside();
    bool takeTargetsOwnerAndMode();
    void copyIntoTarget();
    void linkIntoFolder();
    void closeWritten();
    [[noreturn]] void fail(int error) const;
    void release();

    std::string shownPath_;
    Way way_ = Way::Straight;
    int targetFd_ = -1;  // the existing target, when one was opened
    int folderFd_ = -1;  // the folder the target's name is in
    int writeFd_ = -1;   // the staged file, or the target written to
    std::string name_;   // the target's name in that folder
    std::string tempName_; // the staged file's name, when it has one
    bool unnamed_ = false; // the staged file was made with O_TMPFILE
    uid_t targetOwner_ = 0;
    gid_t targetGroup_ = 0;
    mode_t targetMode_ = 0;
    std::vector<FileIdentity> files_;
};

} // namespace lw
