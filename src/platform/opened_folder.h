#pragma once

#include <memory>
#include <string>

namespace lw {

// A folder opened once, by its path, when a run is asked for: the run lists what was
// opened, so a folder renamed or replaced between the check and the listing cannot slip
// another folder in, or nothing, under the same name.
class OpenedFolder {
public:
    // Opens `path` (links followed) for reading its entries; on failure the result is
    // empty and `error` holds errno.
    static std::shared_ptr<const OpenedFolder> open(const std::string& path, int& error);
    ~OpenedFolder();
    OpenedFolder(const OpenedFolder&) = delete;
    OpenedFolder& operator=(const OpenedFolder&) = delete;

    // A descriptor of the same folder for the caller to keep and close, reading from the
    // folder's first entry; -1 (errno set) on failure.
    int reopen() const;

private:
    explicit OpenedFolder(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};

} // namespace lw
