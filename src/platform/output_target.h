#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace lw {

// An output that could not be opened, written or put in place, with the system's
// description of why: "PATH: No space left on device".
class StagedOutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where an output path leads: the folder its file lies in (open, for the calls relative to
// it) and the file's name there, every link on the way followed by hand. Each link is
// checked as the kernel's protected_symlinks rule checks it, whatever the system is set to:
// in a folder that is sticky and writable by all, a link is followed only when it belongs
// to the user writing or to the folder's owner, so that another user's link cannot send an
// output onto a file of theirs. A link that leads to nothing is not followed either: the
// file it names would be made wherever its owner chose. Likewise a file that another user
// keeps in such a folder is not written into (the protected_regular rule), for a hard link
// can stand for any file of the same file system.
class OutputTarget {
public:
    // `shown` is how messages name the path. Throws StagedOutputError.
    OutputTarget(const std::string& path, const std::string& shown);
    ~OutputTarget();
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    // An O_PATH descriptor of the folder; the caller may take it over (release()).
    int folder() const { return folder_; }
    int releaseFolder();
    const std::string& name() const { return name_; }
    // What is at the name now, never a link; nothing when the name is free.
    const std::optional<struct stat>& existing() const { return existing_; }
    // The name is one of the kernel's own links (/proc/self/fd/N and the like), which stand
    // for an open file rather than a path: it is opened as the kernel follows it.
    bool kernelLink() const { return kernelLink_; }

private:
    // Both close the folder first: a constructor that throws has no destructor run.
    [[noreturn]] void fail(int error);
    [[noreturn]] void refuse(const char* why);
    void enter(int folder);

    std::string shown_;
    int folder_ = -1;
    std::string name_;
    std::optional<struct stat> existing_;
    bool kernelLink_ = false;
};

} // namespace lw
