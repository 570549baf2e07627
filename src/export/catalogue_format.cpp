/*
 * Maps file mode bits to the catalogue's type words and checks a folder path by its text alone,
 * without touching the file system.
 */
#include "export/catalogue_format.h"

#include <string_view>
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
    // Zero type bits stand for a target that is not there; typeName alone would call it "other".
    return (targetMode & S_IFMT) == 0 ? "missing" : typeName(targetMode);
}

bool isRelativeFolder(const std::string& path)
{
    if (path.empty())
        return true;
    if (path.front() == '/' || path.back() != '/')
        return false;
    // The path is known to end in "/" here, so find always succeeds: "a/b/" yields "a" and "b",
    // while "a//" fails on its empty second part.
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t end = path.find('/', start);
        const std::string_view part(path.data() + start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace lw::catalogue
