#include "platform/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "platform/file_system_types.h"

namespace lw {
namespace {

// Often enough that Cancel is seen at once, rare enough to cost nothing next to the reads.
constexpr std::uint64_t kBytesPerStopCheck = 1u << 20;

} // namespace

RegularFile::RegularFile(int folderDescriptor, const char* name, std::function<bool()> stopRequested)
    : stopRequested_(std::move(stopRequested))
{
    // Opening a device may act on it (a tape rewinds, a watchdog starts), so only what is
    // a regular file a moment before is opened at all.
    struct stat before {};
    if (::fstatat(folderDescriptor, name, &before, 0) != 0 || !S_ISREG(before.st_mode))
        return;
    // O_NONBLOCK: should the name have been swapped for a FIFO since, the open still
    // returns at once, and the fstat below turns it away. The checks that decide whether
    // anything is read look at what was opened, so no swap can slip past them.
    const int fd = ::openat(folderDescriptor, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error_ = errno;
        return;
    }
    struct stat opened {};
    struct statfs fileSystem {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || ::fstatfs(fd, &fileSystem) != 0
        || isPseudoFileSystem(static_cast<long>(fileSystem.f_type))) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(opened.st_size);
    modified_ = opened.st_mtim;
    changed_ = opened.st_ctim;
}

RegularFile::RegularFile(const std::string& path) : RegularFile(AT_FDCWD, path.c_str()) {}

RegularFile::~RegularFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool RegularFile::unchangedSinceOpened() const
{
    struct stat now {};
    const auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
    return fd_ >= 0 && ::fstat(fd_, &now) == 0 && static_cast<std::uint64_t>(now.st_size) == size_
        && same(now.st_mtim, modified_) && same(now.st_ctim, changed_);
}

bool RegularFile::stopped() const
{
    return stopped_;
}

bool RegularFile::askStop() const
{
    if (!stopped_ && stopRequested_ && bytesSinceCheck_ >= kBytesPerStopCheck) {
        bytesSinceCheck_ = 0;
        stopped_ = stopRequested_();
    }
    return stopped_;
}

std::size_t RegularFile::readAt(std::uint64_t offset, void* buffer, std::size_t count) const
{
    if (fd_ < 0 || offset >= size_ || askStop())
        return 0;
    if (count > size_ - offset)
        count = static_cast<std::size_t>(size_ - offset);
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t got = ::pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error_ = errno;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    bytesSinceCheck_ += done;
    return done;
}

} // namespace lw
