#pragma once

#include <QStorageInfo>
#include <string>
#include <string_view>

namespace lw {

// The label of the volume that holds `path`, shown only for removable, network and CD
// volumes (at most 11 characters); empty for fixed disks and when it cannot be read.
std::string volumeLabelFor(const std::string& path);

// The mounted volume that holds the folder `path` (the file system's bytes).
QStorageInfo volumeHolding(const std::string& path);

// Whether a mounted file system of this type ("nfs4", "fuse.sshfs" ...) is a share on
// another machine.
bool isNetworkFileSystem(std::string_view type);

// Whether a mount is one a user browses: a disk (a device under /dev, not a loop image) or a
// network share, outside the system's own pseudo file systems (/proc, /sys, /dev, /run but
// for removable media and the desktop's network shares).
bool isBrowsableMount(std::string_view device, std::string_view type, std::string_view root);

} // namespace lw
