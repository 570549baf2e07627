#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace lw {

// Whether the "regular" files of a file system (a statfs type) are views of the kernel's
// state rather than stored data: proc, sysfs, debugfs, cgroup and the like. Reading one
// may block for ever, take data that belongs to another reader (kernel messages) or act
// on the system, so their contents are never read.
bool isPseudoFileSystem(long statfsType);

// Whether a folder's link count on a file system (a statfs type) is two plus its subfolders,
// so that a folder with two links has none: ext2/3/4, XFS and tmpfs keep it so. Others keep
// the count otherwise (btrfs gives 1 always), or not reliably.
bool countsSubfoldersInLinks(long statfsType);

// The statfs type of each device met during one run, asked once per device: a mounted
// device keeps its file system. Kept per run because a device number freed by an unmount
// may come back for another file system later. Safe to ask from any thread.
class FileSystemTypes {
public:
    // The type of the file system of the open `descriptor`, which lies on `device`; 0 when
    // it cannot be told.
    long typeOf(std::uint64_t device, int descriptor);

private:
    std::unordered_map<std::uint64_t, long> types_;
    std::mutex mutex_;
};

} // namespace lw
