/*
 * Keeps the folder tree as a flat list linked by parent indices; paths and ancestor checks climb
 * those links until they reach entry 0.
 */
#include "scan/folder_list.h"

namespace lw {

FolderList::FolderList(std::string startFolder) : startFolder_(std::move(startFolder))
{
    entries_.emplace_back();
}

std::uint32_t FolderList::add(std::uint32_t parent, std::string_view name, std::uint64_t device, std::uint64_t inode)
{
    DirectoryRecord entry;
    entry.Parent = parent;
    // The parent must already be in the list, since its depth is read here.
    entry.Depth = entries_[parent].Depth + 1;
    entry.Name.assign(name);
    entry.Device = device;
    entry.Inode = inode;
    entries_.push_back(std::move(entry));
    return size() - 1;
}

void FolderList::setIdentity(std::uint32_t index, std::uint64_t device, std::uint64_t inode)
{
    entries_[index].Device = device;
    entries_[index].Inode = inode;
}

std::string FolderList::pathBelow(std::uint32_t ancestor, std::uint32_t index) const
{
    std::vector<std::uint32_t> chain;
    std::size_t length = 0;
    // Stops at entry 0 even when `ancestor` is not above `index`; equal indices give an empty
    // path.
    for (std::uint32_t at = index; at != ancestor && at != 0; at = entries_[at].Parent) {
        chain.push_back(at);
        // Counts one separator per name, one more than needed: "a/b" reserves 4 for 3 characters.
        length += entries_[at].Name.size() + 1;
    }
    std::string path;
    path.reserve(length);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty())
            path += '/';
        path += entries_[*it].Name;
    }
    return path;
}

std::string FolderList::path(std::uint32_t index) const
{
    return startFolder_ + pathBelow(0, index);
}

bool FolderList::isOnPathTo(std::uint32_t index, std::uint64_t device, std::uint64_t inode) const
{
    for (std::uint32_t at = index;; at = entries_[at].Parent) {
        if (entries_[at].Device == device && entries_[at].Inode == inode)
            return true;
        // Tested after the comparison, so the start folder's identity is checked too.
        if (at == 0)
            return false;
    }
}

} // namespace lw
