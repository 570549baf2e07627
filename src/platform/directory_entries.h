#pragma once

#include <cstddef>
#include <dirent.h>
#include <string_view>

namespace lw {

// Reads the entries of an open folder straight from the kernel, in blocks and in the
// order the file system gives them, without the bookkeeping of a directory stream.
// The folder's descriptor stays open and belongs to the caller.
class DirectoryEntries {
public:
    // Starts at the folder's first entry; `rewind` for a descriptor that was read before.
    DirectoryEntries(int folderDescriptor, bool rewind);
    DirectoryEntries(const DirectoryEntries&) = delete;
    DirectoryEntries& operator=(const DirectoryEntries&) = delete;

    // The next entry, "." and ".." included; nullptr at the end or on a failure.
    const struct dirent64* next();
    // errno of the failure that ended the entries early, 0 when they all came.
    int error() const { return error_; }

private:
    bool refill();

    int fd_;
    int error_ = 0;
    std::size_t filled_ = 0;
    std::size_t offset_ = 0;
    alignas(8) char block_[32768];
};

// Whether a name is "." or "..", the entries every folder holds of itself and its parent.
inline bool isSelfOrParent(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// What a failure concerns: a folder of the listing (opening or reading it), or one entry
// found in a folder (examining it).
enum class FailedItem { Folder, Entry };

// Whether a failure (errno) is a fault the user must hear of. Every folder that could not be
// read is, whatever the reason, a refusal of access included: a listing that lacks part of
// the tree must not look complete. An entry that vanished or changed kind since its folder
// was read is not: the tree is in use. On a pseudo file system (`pseudoFileSystem`) a
// process that ended takes its folders with it, which shows as ENOENT, ESRCH or EINVAL.
bool isReportableFailure(int error, FailedItem item, bool pseudoFileSystem);

} // namespace lw
