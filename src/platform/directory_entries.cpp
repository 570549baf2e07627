/*
 * Reads a folder with getdents64, handing out records from one block until it is used up and then
 * fetching the next, and decides which errno values count as faults.
 */
#include "platform/directory_entries.h"

#include <cerrno>
#include <unistd.h>

namespace lw {

DirectoryEntries::DirectoryEntries(int folderDescriptor, bool rewind) : fd_(folderDescriptor)
{
    if (rewind && ::lseek(fd_, 0, SEEK_SET) != 0)
        error_ = errno;
}

const struct dirent64* DirectoryEntries::next()
{
    if (offset_ >= filled_ && !refill())
        return nullptr;
    // The record lies inside block_, so the pointer holds only until a later call refills the
    // block.
    const auto* entry = reinterpret_cast<const struct dirent64*>(block_ + offset_);
    offset_ += entry->d_reclen;
    return entry;
}

bool DirectoryEntries::refill()
{
    // An error is final, a failed rewind included: nothing more is read.
    if (error_ != 0)
        return false;
    ssize_t got;
    do
        got = ::getdents64(fd_, block_, sizeof block_);
    while (got < 0 && errno == EINTR);
    if (got < 0)
        error_ = errno;
    filled_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    offset_ = 0;
    return got > 0;
}

bool isReportableFailure(int error, FailedItem item, bool pseudoFileSystem)
{
    if (error == 0)
        return false;
    // Tested before the folder rule, so a pseudo folder that vanished goes unreported too.
    if (pseudoFileSystem && (error == ENOENT || error == ESRCH || error == EINVAL))
        return false;
    if (item == FailedItem::Folder)
        return true;
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP: // a name that became a link: examined without following it
        return false;
    default:
        return true;
    }
}

} // namespace lw
