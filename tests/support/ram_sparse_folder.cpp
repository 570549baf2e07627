/*
 * Makes a temporary folder of large sparse files in shared memory and removes it with the object.
 * The first failure ends the construction and is kept as text.
 */
#include "support/ram_sparse_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace lw::test {

RamSparseFolder::RamSparseFolder(int count, std::uint64_t size)
{
    std::string pattern = "/dev/shm/lw-sparse-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        failure_ = "no writable /dev/shm for sparse files: " + std::string(std::strerror(errno));
        return;
    }
    root_ = pattern;
    for (int i = 0; i < count && failure_.empty(); ++i) {
        const std::string path = root_ + "/f" + (i < 10 ? "0" : "") + std::to_string(i);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // ftruncate sets the size without writing data. The message is built before close, which
        // could change errno.
        if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0)
            failure_ = "/dev/shm takes no sparse file of " + std::to_string(size) + " bytes: " + std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
    }
}

RamSparseFolder::~RamSparseFolder()
{
    // An empty root_ means no folder was made; a partly filled one is still removed.
    if (!root_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
}

} // namespace lw::test
