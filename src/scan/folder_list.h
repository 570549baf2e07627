#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "listing/file_record.h"

namespace lw {

// The folders of a run: the start folder (entry 0) and every subfolder the walk found, in
// the order found, so that a parent always comes before its children. Entries hold names,
// not paths: the paths of a deep tree together can be far larger than its names (3,000
// levels of 255-byte names make over a gigabyte of paths), so a path is made when its
// folder's turn comes.
class FolderList {
public:
    explicit FolderList(std::string startFolder); // ends in "/"

    std::uint32_t add(std::uint32_t parent, std::string_view name, std::uint64_t device, std::uint64_t inode);
    void setIdentity(std::uint32_t index, std::uint64_t device, std::uint64_t inode);

    std::uint32_t size() const { return static_cast<std::uint32_t>(entries_.size()); }
    const DirectoryRecord& operator[](std::uint32_t index) const { return entries_[index]; }
    const std::string& startFolder() const { return startFolder_; }

    // The folder's full path, without a trailing "/" (the start folder keeps its own).
    std::string path(std::uint32_t index) const;
    // The path below the start folder, from `ancestor` down: the names joined by "/".
    std::string pathBelow(std::uint32_t ancestor, std::uint32_t index) const;
    // Whether a folder of this identity is `index` or one of its ancestors.
    bool isOnPathTo(std::uint32_t index, std::uint64_t device, std::uint64_t inode) const;

private:
    std::string startFolder_;
    std::vector<DirectoryRecord> entries_;
};

} // namespace lw
