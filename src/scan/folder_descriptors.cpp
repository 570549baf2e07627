#include "scan/folder_descriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/directory_entries.h"

namespace lw {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

int openRetrying(int parent, const char* name, int flags)
{
    int fd;
    do
        fd = ::openat(parent, name, flags);
    while (fd < 0 && errno == EINTR);
    return fd < 0 ? -errno : fd;
}

bool outOfDescriptors(int result)
{
    return result == -EMFILE || result == -ENFILE;
}

bool isFolder(const DirectoryRecord& folder, int descriptor)
{
    struct stat info {};
    return ::fstat(descriptor, &info) == 0 && info.st_dev == folder.Device && info.st_ino == folder.Inode;
}

} // namespace

FolderDescriptors::FolderDescriptors(const FolderList& folders, std::size_t capacity)
    : folders_(folders), capacity_(capacity < 2 ? 2 : capacity)
{
}

FolderDescriptors::~FolderDescriptors()
{
    for (const auto& [index, entry] : open_)
        ::close(entry.descriptor);
}

void FolderDescriptors::insert(std::uint32_t index, int descriptor)
{
    makeRoom(capacity_ - 1);
    recentFirst_.push_front(index);
    Entry& entry = open_[index];
    entry.descriptor = descriptor;
    entry.use = recentFirst_.begin();
}

void FolderDescriptors::makeRoom(std::size_t wanted)
{
    if (open_.size() > wanted)
        closeUnused(wanted);
}

// Closes the least recently used folders that nobody holds until at most `keep` are open.
void FolderDescriptors::closeUnused(std::size_t keep)
{
    for (auto it = recentFirst_.end(); open_.size() > keep && it != recentFirst_.begin();) {
        --it;
        const auto found = open_.find(*it);
        // The start folder stays open: its path is the only way back to it, and that path may
        // name another folder by now.
        if (found->second.pins > 0 || *it == 0)
            continue;
        ::close(found->second.descriptor);
        open_.erase(found);
        it = recentFirst_.erase(it);
    }
}

int FolderDescriptors::openBelow(int parent, const char* name)
{
    const std::lock_guard lock(mutex_);
    return openBelowLocked(parent, name);
}

int FolderDescriptors::openBelowLocked(int parent, const char* name)
{
    // Links are not followed: the walk never enters a link, and a folder that became a
    // link since is not the folder that was listed.
    int result = openRetrying(parent, name, kFolderFlags | O_NOFOLLOW);
    if (outOfDescriptors(result)) {
        closeUnused(0);
        result = openRetrying(parent, name, kFolderFlags | O_NOFOLLOW);
    }
    return result;
}

// A folder closed for room is found again below its open parent: by its name when that
// still names it, else by its identity among the parent's entries, so that a folder renamed
// in its place during the run is listed as it would have been had it stayed open. A folder
// moved elsewhere or removed is gone (ENOENT), never taken for another of its old name.
int FolderDescriptors::reopenBelowLocked(int parent, const DirectoryRecord& folder)
{
    int result = openBelowLocked(parent, folder.Name.c_str());
    const bool identityKnown = folder.Device != 0 || folder.Inode != 0;
    if (!identityKnown || (result >= 0 && isFolder(folder, result)))
        return result;
    if (result >= 0)
        ::close(result);
    else if (result != -ENOENT && result != -ENOTDIR && result != -ELOOP)
        return result;
    // A descriptor of its own: the parent's may be read by another thread meanwhile.
    const int listing = openBelowLocked(parent, ".");
    if (listing < 0)
        return listing;
    DirectoryEntries entries(listing, false);
    result = -ENOENT;
    while (const auto* entry = entries.next()) {
        if (entry->d_ino != folder.Inode || (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN))
            continue;
        const int candidate = openBelowLocked(parent, entry->d_name);
        if (candidate >= 0 && isFolder(folder, candidate)) {
            result = candidate;
            break;
        }
        if (candidate >= 0)
            ::close(candidate);
    }
    ::close(listing);
    return result;
}

int FolderDescriptors::openStart()
{
    // The start folder is opened by its path, which the user gave and which therefore fits
    // the system's limits; a link given as the start folder is followed.
    int result = openRetrying(AT_FDCWD, folders_.startFolder().c_str(), kFolderFlags);
    if (outOfDescriptors(result)) {
        closeUnused(0);
        result = openRetrying(AT_FDCWD, folders_.startFolder().c_str(), kFolderFlags);
    }
    return result;
}

void FolderDescriptors::adopt(std::uint32_t index, int descriptor)
{
    const std::lock_guard lock(mutex_);
    insert(index, descriptor);
}

std::size_t FolderDescriptors::openCount() const
{
    const std::lock_guard lock(mutex_);
    return open_.size();
}

FolderDescriptors::Handle FolderDescriptors::acquire(std::uint32_t index)
{
    const std::lock_guard lock(mutex_);
    return acquireLocked(index);
}

FolderDescriptors::Handle FolderDescriptors::acquireLocked(std::uint32_t index)
{
    if (const auto found = open_.find(index); found != open_.end()) {
        Entry& entry = found->second;
        recentFirst_.splice(recentFirst_.begin(), recentFirst_, entry.use);
        ++entry.pins;
        return {entry.descriptor, 0, entry.readBefore};
    }
    // Down from the nearest open ancestor (or the start folder), keeping each folder on
    // the way: the folders that follow in the listing are mostly its neighbours.
    std::vector<std::uint32_t> chain;
    std::uint32_t at = index;
    while (at != 0 && open_.find(at) == open_.end()) {
        chain.push_back(at);
        at = folders_[at].Parent;
    }
    if (at == 0 && open_.find(0) == open_.end()) {
        const int result = openStart();
        if (result < 0)
            return {-1, -result, false};
        insert(0, result);
    }
    Handle handle = acquireLocked(at);
    std::uint32_t held = at;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const int result = reopenBelowLocked(handle.descriptor, folders_[*it]);
        releaseLocked(held);
        if (result < 0)
            return {-1, -result, false};
        insert(*it, result);
        handle = acquireLocked(*it);
        held = *it;
    }
    return handle;
}

void FolderDescriptors::release(std::uint32_t index)
{
    const std::lock_guard lock(mutex_);
    releaseLocked(index);
}

void FolderDescriptors::releaseLocked(std::uint32_t index)
{
    const auto found = open_.find(index);
    if (found != open_.end() && found->second.pins > 0)
        --found->second.pins;
}

void FolderDescriptors::markRead(std::uint32_t index)
{
    const std::lock_guard lock(mutex_);
    const auto found = open_.find(index);
    if (found != open_.end())
        found->second.readBefore = true;
}

} // namespace lw
