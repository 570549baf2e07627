/*
 * Lists a folder's subfolders in one pass over its entries, taking the type from the entry itself
 * where it is known and asking the file system only otherwise.
 */
#include "platform/subfolder_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/directory_entries.h"

namespace lw {

std::vector<std::string> subfolderNames(const std::string& folder, bool includeHidden)
{
    std::vector<std::string> names;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return names;
    DirectoryEntries entries(fd, false);
    while (const auto* entry = entries.next()) {
        const char* name = entry->d_name;
        if (isSelfOrParent(name) || (name[0] == '.' && !includeHidden))
            continue;
        if (entry->d_type != DT_DIR) {
            // A link (or an entry of unknown type) counts by what it leads to.
            struct stat info {};
            // With flags 0 fstatat follows a link, so a link to a folder counts, while a dangling
            // link makes the call fail and is left out.
            if ((entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) || ::fstatat(fd, name, &info, 0) != 0 ||
                !S_ISDIR(info.st_mode))
                continue;
        }
        names.emplace_back(name);
    }
    ::close(fd);
    return names;
}

} // namespace lw
