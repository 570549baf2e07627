#include "scan/directory_walk.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/directory_entries.h"
#include "platform/disk_waits.h"
#include "platform/dos_attributes.h"

namespace lw {
namespace {

constexpr std::uint64_t kEntriesPerCheckWhileReading = 4096;

} // namespace

void identifyStartFolder(FolderList& folders, FolderDescriptors& descriptors)
{
    if (folders[0].Device != 0 || folders[0].Inode != 0)
        return;
    const auto start = descriptors.acquire(0);
    if (start.descriptor < 0)
        return;
    struct stat info {};
    const bool known = ::fstat(start.descriptor, &info) == 0;
    descriptors.release(0);
    if (known)
        folders.setIdentity(0, info.st_dev, info.st_ino);
}

DirectoryWalk::DirectoryWalk(DirectoryWalkRules rules, std::function<bool()> checkPoint, std::function<void()> onFolderAdded,
                             FailureHandler onFailure)
    : rules_(rules)
    , checkPoint_(std::move(checkPoint))
    , onFolderAdded_(std::move(onFolderAdded))
    , onFailure_(std::move(onFailure))
    , warmers_(kThreadsWhileWaitingForTheDisk, rules.levels, rules.includeHidden)
{
}

void DirectoryWalk::fail(std::uint32_t folder, int error) const
{
    if (!onFailure_ || error == 0)
        return;
    // The file system of a folder that did not open is known from the folders beside it.
    const bool pseudo = isPseudoFileSystem(fileSystems_->typeOf((*folders_)[folder].Device, -1));
    if (isReportableFailure(error, FailedItem::Folder, pseudo))
        onFailure_(folder, error);
}

// The walk keeps a level per folder on the current path, each with the subfolders it still
// has to visit, rather than an open folder per level: the folders' descriptors stay within
// the budget of FolderDescriptors however deep the tree goes, and the machine's stack is
// not used up by a deep tree either.
void DirectoryWalk::walk(FolderList& folders, FolderDescriptors& descriptors, FileSystemTypes& fileSystems)
{
    startSlashes_ = countSlashes(folders.startFolder());
    folders_ = &folders;
    fileSystems_ = &fileSystems;
    identifyStartFolder(folders, descriptors);
    std::vector<Level> levels;
    levels.push_back({0, {}});
    stopped_ = false;
    struct StopWarmers {
        FolderWarmers& warmers;
        ~StopWarmers() { warmers.stop(); }
    } stopWarmers {warmers_};
    DiskWaitWatch diskWaits;
    const auto readTimed = [&](auto&& read) {
        const auto began = std::chrono::steady_clock::now();
        read();
        if (!warmers_.started() && diskWaits.waitedAfter(std::chrono::steady_clock::now() - began))
            warmers_.start(folders.startFolder());
    };
    readTimed([&] { readLevel(levels.back(), descriptors); });
    while (!levels.empty() && !stopped_) {
        Level& level = levels.back();
        if (level.subfolders.empty()) {
            levels.pop_back();
            continue;
        }
        const Subfolder next = std::move(level.subfolders.back());
        level.subfolders.pop_back();
        if (checkPoint_())
            return;
        readTimed([&] { visit(level, next, levels, folders, descriptors, fileSystems); });
    }
}

void DirectoryWalk::readLevel(Level& level, FolderDescriptors& descriptors)
{
    const auto handle = descriptors.acquire(level.folder);
    if (handle.descriptor < 0) {
        fail(level.folder, handle.error);
        return;
    }
    // Known from here on for a failure of this folder or of its subfolders.
    fileSystems_->typeOf((*folders_)[level.folder].Device, handle.descriptor);
    DirectoryEntries entries(handle.descriptor, handle.readBefore);
    std::uint64_t read = 0;
    while (const auto* entry = entries.next()) {
        // Reading a huge folder takes a while before its first subfolder is visited: Cancel
        // is looked at meanwhile too.
        if (++read % kEntriesPerCheckWhileReading == 0 && checkPoint_()) {
            stopped_ = true;
            break;
        }
        // A name that begins with "." is this platform's hidden folder: walked only with Hidden.
        if (isSelfOrParent(entry->d_name) || (entry->d_name[0] == '.' && !rules_.includeHidden))
            continue;
        if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)
            continue;
        level.subfolders.push_back({entry->d_name, entry->d_type});
    }
    fail(level.folder, entries.error());
    descriptors.markRead(level.folder);
    descriptors.release(level.folder);
    std::reverse(level.subfolders.begin(), level.subfolders.end());
}

void DirectoryWalk::visit(Level& level, const Subfolder& subfolder, std::vector<Level>& levels, FolderList& folders,
                          FolderDescriptors& descriptors, FileSystemTypes& fileSystems)
{
    const std::uint32_t parent = level.folder;
    // Depth counts "/" against the start pattern, so an include text holding "/" shifts it.
    const long long depth = static_cast<long long>(startSlashes_ + folders[parent].Depth + 1) - static_cast<long long>(rules_.baseSlashes);
    const bool limited = rules_.levels != 0;
    if (limited && depth > rules_.levels)
        return;
    const bool descend = !limited || depth + 1 <= rules_.levels; // else its subfolders would all be too deep

    const auto parentHandle = descriptors.acquire(parent);
    if (parentHandle.descriptor < 0) {
        fail(parent, parentHandle.error);
        return;
    }
    const int parentFd = parentHandle.descriptor;
    const char* name = subfolder.name.c_str();
    struct stat info {};
    bool known = false;
    if (subfolder.type == DT_UNKNOWN || !descend) {
        if (::fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode)) {
            descriptors.release(parent);
            return; // no folder, or no longer there
        }
        known = true;
    }
    int child = -1;
    int openError = 0;
    if (descend) {
        child = descriptors.openBelow(parentFd, name);
        if (child < 0) {
            openError = -child;
        } else if (::fstat(child, &info) == 0) {
            known = true; // the identity of what was opened, a mounted folder's own
        } else {
            openError = errno;
            ::close(child);
            child = -1;
        }
    }
    // A folder that refuses access, or fails, is listed all the same, as the folder it is.
    if (!known && (::fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode))) {
        descriptors.release(parent);
        return;
    }
    const auto closeChild = [&] {
        if (child >= 0)
            ::close(child);
        descriptors.release(parent);
    };
    if (!rules_.includeHidden) {
        const DosAttributeReader dosAttributes(fileSystems.typeOf(folders[parent].Device, parentFd));
        if (dosAttributes.available() && dosAttributes.read(parentFd, name).system) {
            closeChild();
            return;
        }
    }
    if (folders.isOnPathTo(parent, info.st_dev, info.st_ino)) {
        closeChild();
        return;
    }
    const std::uint32_t index = folders.add(parent, subfolder.name, info.st_dev, info.st_ino);
    onFolderAdded_();
    descriptors.release(parent);
    if (child < 0) {
        fail(index, openError);
        return; // listed, but it yields no subfolders
    }
    // A folder with no subfolders has nothing to walk: reading it would read only its files,
    // which its search reads anyway. Where the link count tells, a folder with two links
    // (its name and its own ".") has none.
    const bool leaf = info.st_nlink == 2 && countsSubfoldersInLinks(fileSystems.typeOf(info.st_dev, child));
    descriptors.adopt(index, child);
    if (leaf)
        return;
    levels.push_back({index, {}});
    readLevel(levels.back(), descriptors);
}

} // namespace lw
