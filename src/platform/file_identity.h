#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace lw {

// What makes a file the same file whatever path or link reaches it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

inline FileIdentity identityOf(const struct stat& info)
{
    return {info.st_dev, info.st_ino};
}

} // namespace lw
