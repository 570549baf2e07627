/*
 * Collects the subfolders of a start folder into a flat list, parents ahead of their children, and
 * can then order such a list by locale. walk opens the start folder and hands the descriptor to
 * walkFolder, which appends each accepted subfolder and recurses into it through openat.
 * currentPath_ is shared by the whole recursion and holds the identities of the folders from the
 * start down to the present one. A cancel travels back up as false and leaves the folders found so
 * far in the list.
 */
#include "listing/directory_walk.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/collation.h"
#include "platform/dos_attributes.h"

namespace lw {

std::size_t countSlashes(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '/'));
}

DirectoryWalk::DirectoryWalk(DirectoryWalkRules rules, std::function<bool()> checkPoint, std::function<void()> onFolderAdded)
    : rules_(rules), checkPoint_(std::move(checkPoint)), onFolderAdded_(std::move(onFolderAdded))
{
}

void DirectoryWalk::walk(const std::string& startFolder, std::vector<DirectoryRecord>& folders)
{
    // The path must end in "/", since names are appended to it directly. A folder that cannot be
    // opened leaves the list as it was.
    const int fd = ::open(startFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info {};
    // The start folder counts as on the path too, so a mount leading back to it is refused.
    if (::fstat(fd, &info) == 0)
        currentPath_.push_back({info.st_dev, info.st_ino});
    walkFolder(fd, startFolder, folders);
    currentPath_.clear();
}

// Takes ownership of folderFd. Returns false when the walk was cancelled.
bool DirectoryWalk::walkFolder(int folderFd, const std::string& parentPath, std::vector<DirectoryRecord>& folders)
{
    // On success the stream owns the descriptor and closedir releases it; on failure it must be
    // closed by hand.
    DIR* dir = ::fdopendir(folderFd);
    if (!dir) {
        ::close(folderFd);
        // An unreadable folder is no cancel: true lets its siblings be walked.
        return true;
    }
    const DosAttributeReader dosAttributes(folderFd);
    // Depth counts "/" against the start pattern, so an include text holding "/" shifts it.
    const long long childDepth = static_cast<long long>(countSlashes(parentPath)) + 1 - static_cast<long long>(rules_.baseSlashes);
    const bool limited = rules_.levels != 0;
    bool goOn = true;
    while (const dirent* entry = ::readdir(dir)) {
        if (checkPoint_()) {
            goOn = false;
            break;
        }
        const char* name = entry->d_name;
        if (name[0] == '.')
            continue;
        // Some file systems leave the type unknown; the stat below decides for those.
        if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)
            continue;
        struct stat info {};
        if (::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode))
            continue;
        if (limited && childDepth > rules_.levels)
            continue;
        if (!rules_.includeHidden && dosAttributes.available() && dosAttributes.read(folderFd, name).system)
            continue;
        // Inode numbers are unique only within one device, so both must match.
        const bool onPath = std::any_of(currentPath_.begin(), currentPath_.end(), [&](const FolderIdentity& id) {
            return id.device == info.st_dev && id.inode == info.st_ino;
        });
        if (onPath)
            continue;

        std::string path = parentPath + name;
        folders.push_back({path});
        onFolderAdded_();

        if (limited && childDepth + 1 > rules_.levels)
            continue; // its subfolders would all be too deep
        // O_NOFOLLOW refuses a name that has become a link since the stat.
        const int childFd = ::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (childFd < 0)
            continue; // listed, but unreadable: it yields no subfolders
        // Kept only during the descent, so a folder met again on another branch is still listed.
        currentPath_.push_back({info.st_dev, info.st_ino});
        path += '/';
        goOn = walkFolder(childFd, path, folders);
        currentPath_.pop_back();
        // Leaves the loop rather than the function, so that the stream is still closed.
        if (!goOn)
            break;
    }
    ::closedir(dir);
    return goOn;
}

void sortFolders(std::vector<DirectoryRecord>& folders, const std::string& collationLocale)
{
    // Each key is made once, not per comparison, and carries the index of its folder.
    const Collation collation(collationLocale, Collation::Case::Sensitive);
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(folders.size());
    for (std::size_t i = 0; i < folders.size(); ++i)
        keys.emplace_back(collation.sortKey(folders[i].Path), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DirectoryRecord> sorted;
    sorted.reserve(folders.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(folders[key.second]));
    folders = std::move(sorted);
}

} // namespace lw
