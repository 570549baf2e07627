#include "export/catalogue_format.h"

#include <sys/stat.h>

namespace lw::catalogue {

const char* typeName(unsigned mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG: return "file";
    case S_IFDIR: return "folder";
    case S_IFLNK: return "link"; // a link whose target is gone: its own facts
    case S_IFIFO: return "fifo";
    case S_IFSOCK: return "socket";
    case S_IFCHR: return "charDevice";
    case S_IFBLK: return "blockDevice";
    }
    return "other";
}

} // namespace lw::catalogue
