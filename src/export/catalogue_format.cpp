#include "export/catalogue_format.h"

#include <sys/stat.h>

namespace lw::catalogue {

const char* typeName(unsigned mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG: return "file";
    case S_IFDIR: return "folder";
    case S_IFLNK: return "link";
    case S_IFIFO: return "fifo";
    case S_IFSOCK: return "socket";
    case S_IFCHR: return "charDevice";
    case S_IFBLK: return "blockDevice";
    }
    return "other";
}

const char* targetTypeName(unsigned targetMode)
{
    return (targetMode & S_IFMT) == 0 ? "missing" : typeName(targetMode);
}

} // namespace lw::catalogue
