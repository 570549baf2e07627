#pragma once

#include <functional>
#include <string>
#include <vector>

#include "listing/file_record.h"

namespace lw {

struct DirectoryWalkRules {
    int levels = 0;               // 0: all levels
    std::size_t baseSlashes = 0;  // "/" characters in the start pattern: depth 0
    bool includeHidden = true;
};

// Depth-first walk that appends every subfolder of the start folder to `folders`, within
// the level limit. Folders whose names begin with "." are never listed (nor anything
// below them); links to folders are not followed, and a folder already on the current
// path (a bind-mount loop) is refused. `checkPoint` runs before each entry and stops the
// walk when it returns true; `onFolderAdded` runs after each folder is appended.
class DirectoryWalk {
public:
    DirectoryWalk(DirectoryWalkRules rules, std::function<bool()> checkPoint, std::function<void()> onFolderAdded);

    void walk(const std::string& startFolder, std::vector<DirectoryRecord>& folders);

private:
    struct FolderIdentity {
        unsigned long long device;
        unsigned long long inode;
    };
    bool walkFolder(int folderFd, const std::string& parentPath, std::vector<DirectoryRecord>& folders);

    DirectoryWalkRules rules_;
    std::function<bool()> checkPoint_;
    std::function<void()> onFolderAdded_;
    std::vector<FolderIdentity> currentPath_;
};

// Sorts the folder list by path in the locale's case-sensitive order; a path sorts after
// every path that is a prefix of it, so the start folder stays first.
void sortFolders(std::vector<DirectoryRecord>& folders, const std::string& collationLocale);

std::size_t countSlashes(const std::string& text);

} // namespace lw
