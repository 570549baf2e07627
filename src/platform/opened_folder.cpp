#include "platform/opened_folder.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/directory_entries.h"

namespace lw {

std::shared_ptr<const OpenedFolder> OpenedFolder::open(const std::string& path, int& error)
{
    int fd;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    // A folder can open and still refuse its entries (a damaged one, or one gone from a
    // network share): the first block read tells.
    DirectoryEntries entries(fd, false);
    entries.next();
    if (entries.error() != 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
        error = entries.error() != 0 ? entries.error() : errno;
        ::close(fd);
        return nullptr;
    }
    error = 0;
    return std::shared_ptr<const OpenedFolder>(new OpenedFolder(fd));
}

OpenedFolder::~OpenedFolder()
{
    ::close(descriptor_);
}

int OpenedFolder::reopen() const
{
    // Opened anew rather than duplicated: a duplicate would share the reading position.
    return ::openat(descriptor_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

} // namespace lw
