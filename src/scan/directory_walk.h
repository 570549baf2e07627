#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "listing/folder_path.h"
#include "platform/file_system_types.h"
#include "scan/folder_descriptors.h"
#include "scan/folder_list.h"
#include "scan/folder_warmers.h"

namespace lw {

struct DirectoryWalkRules {
    int levels = 0;               // 0: all levels
    std::size_t baseSlashes = 0;  // "/" characters in the start pattern: depth 0
    bool includeHidden = true;
};

// Depth-first walk that appends every subfolder of the start folder to the folder list,
// within the level limit. Folders whose names begin with "." (hidden folders) are walked
// like any other, or, without `includeHidden`, left out with everything below them, as are
// folders with the system attribute; links to folders are not followed, and a folder already on the
// current path (a bind-mount loop) is refused. `checkPoint` runs before each subfolder is
// visited and every few thousand entries of a folder read, and stops the walk when it
// returns true; `onFolderAdded` runs after each folder is appended. A folder that cannot
// be read is listed as it is, without subfolders, and goes to `onFailure` with its entry
// and errno, a refusal of access included.
// Once the disk makes the walk wait, threads read the folders ahead of it into the
// system's caches (see FolderWarmers); the walk itself goes on exactly as before.
class DirectoryWalk {
public:
    using FailureHandler = std::function<void(std::uint32_t folder, int error)>;

    DirectoryWalk(DirectoryWalkRules rules, std::function<bool()> checkPoint, std::function<void()> onFolderAdded,
                  FailureHandler onFailure = {});

    void walk(FolderList& folders, FolderDescriptors& descriptors, FileSystemTypes& fileSystems);

private:
    struct Subfolder {
        std::string name;
        unsigned char type;
    };
    struct Level {
        std::uint32_t folder;
        std::vector<Subfolder> subfolders; // still to visit, the next one last
    };
    void readLevel(Level& level, FolderDescriptors& descriptors);
    void visit(Level& level, const Subfolder& subfolder, std::vector<Level>& levels, FolderList& folders,
               FolderDescriptors& descriptors, FileSystemTypes& fileSystems);
    void fail(std::uint32_t folder, int error) const;

    DirectoryWalkRules rules_;
    std::function<bool()> checkPoint_;
    std::function<void()> onFolderAdded_;
    FailureHandler onFailure_;
    std::size_t startSlashes_ = 0;
    const FolderList* folders_ = nullptr;     // while walking
    FileSystemTypes* fileSystems_ = nullptr;  // while walking
    bool stopped_ = false; // Cancel came while a folder was read
    FolderWarmers warmers_;
};

// Gives the start folder (entry 0) its identity from its descriptor, unless it has one.
void identifyStartFolder(FolderList& folders, FolderDescriptors& descriptors);

} // namespace lw
