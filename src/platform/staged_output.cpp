#include "platform/staged_output.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fifo_open.h"
#include "platform/named_descriptor.h"
#include "platform/unfinished_files.h"

namespace lw {
namespace {

constexpr int kOpenFlags = O_WRONLY | O_NOCTTY | O_CLOEXEC;

void closeIfOpen(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path an open file is reached by now, links resolved; empty when the system cannot
// tell (no /proc) or the file has no name left.
std::string pathOfOpenFile(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link, path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size() || path[0] != '/')
        return {};
    path.resize(static_cast<std::size_t>(length));
    return path;
}

// A hidden name beside the target that no other file has yet, for the moment before the
// rename (or for the whole run where the file system cannot make unnamed files).
std::string temporaryName(const std::string& name)
{
    static thread_local std::mt19937_64 random {std::random_device {}()};
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string temporary = "." + name + ".";
    for (int i = 0; i < 6; ++i)
        temporary += kLetters[random() % (sizeof kLetters - 1)];
    return temporary;
}

void clearNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK))
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

} // namespace

StagedOutput::StagedOutput(const std::string& path, const std::function<bool()>& stopRequested)
    : shownPath_(path == "-" ? "standard output" : path)
{
    try {
        openTarget(path, stopRequested);
    } catch (...) {
        release();
        throw;
    }
}

StagedOutput::~StagedOutput()
{
    release();
}

void StagedOutput::release()
{
    if (!tempName_.empty() && folderFd_ >= 0) {
        ::unlinkat(folderFd_, tempName_.c_str(), 0);
        forgetUnfinishedFile(folderFd_, tempName_);
    }
    tempName_.clear();
    if (writeFd_ != targetFd_)
        closeIfOpen(writeFd_);
    writeFd_ = -1;
    closeIfOpen(targetFd_);
    closeIfOpen(folderFd_);
}

void StagedOutput::fail(int error) const
{
    throw StagedOutputError(shownPath_ + ": " + std::strerror(error));
}

void StagedOutput::openTarget(const std::string& path, const std::function<bool()>& stopRequested)
{
    if (const auto descriptor = namedDescriptor(path)) {
        writeFd_ = ::fcntl(*descriptor, F_DUPFD_CLOEXEC, 0);
        if (writeFd_ < 0)
            fail(errno);
        targetFd_ = writeFd_;
        return;
    }
    // Without O_CREAT: a target that is not there yet is made only when it is complete. A
    // FIFO waiting for its reader is waited for as the text export waits, until a stop.
    bool stoppedWaiting = false;
    targetFd_ = openWaitingForReader(path, kOpenFlags, 0, stopRequested, stoppedWaiting);
    if (stoppedWaiting)
        return;
    if (targetFd_ < 0 && errno == ENOENT) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            // A link to a file not made yet: made through the link, as the text export does.
            targetFd_ = ::open(path.c_str(), kOpenFlags | O_CREAT | O_NONBLOCK, 0666);
        } else {
            stageBeside(folderOf(path), nameOf(path));
            return;
        }
    }
    if (targetFd_ < 0)
        fail(errno);

    struct stat target {};
    if (::fstat(targetFd_, &target) != 0)
        fail(errno);
    clearNonBlocking(targetFd_);
    const std::string resolved = S_ISREG(target.st_mode) && target.st_nlink > 0 ? pathOfOpenFile(targetFd_) : std::string();
    if (resolved.empty()) {
        writeFd_ = targetFd_;
        return;
    }
    targetExisted_ = true;
    targetOwner_ = target.st_uid;
    targetGroup_ = target.st_gid;
    targetMode_ = target.st_mode & 07777;
    stageBeside(folderOf(resolved), nameOf(resolved));
    if (way_ == Way::Through) {
        // No new file can be made in the target's folder: the target itself is rewritten,
        // as the text export rewrites it.
        if (::ftruncate(targetFd_, 0) != 0)
            fail(errno);
        return;
    }
    if (target.st_nlink > 1 || !takeTargetsOwnerAndMode())
        way_ = Way::CopiedBack;
}

void StagedOutput::stageBeside(const std::string& folder, const std::string& name)
{
    folderFd_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0)
        fail(errno);
    name_ = name;
    // Created as any new file is, 0666 less the umask; the kernel applies the umask.
    writeFd_ = ::openat(folderFd_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    unnamed_ = writeFd_ >= 0;
    for (int attempt = 0; writeFd_ < 0 && attempt < 100; ++attempt) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != EEXIST)
            break;
        const std::string temporary = temporaryName(name);
        writeFd_ = ::openat(folderFd_, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (writeFd_ >= 0) {
            tempName_ = temporary;
            addUnfinishedFile(folderFd_, tempName_);
        }
    }
    if (writeFd_ >= 0) {
        way_ = Way::Renamed;
        return;
    }
    const int error = errno;
    closeIfOpen(folderFd_);
    if (!targetExisted_)
        fail(error);
    writeFd_ = targetFd_; // the caller rewrites the target in place
}

bool StagedOutput::takeTargetsOwnerAndMode()
{
    struct stat made {};
    if (::fstat(writeFd_, &made) != 0)
        return false;
    // The owner first: changing it clears set-user and set-group bits.
    if ((made.st_uid != targetOwner_ || made.st_gid != targetGroup_) && ::fchown(writeFd_, targetOwner_, targetGroup_) != 0)
        return false;
    return ::fchmod(writeFd_, targetMode_) == 0;
}

void StagedOutput::commit()
{
    if (way_ == Way::Through)
        return;
    if (::fsync(writeFd_) != 0)
        fail(errno);
    if (way_ == Way::CopiedBack) {
        copyIntoTarget();
        return;
    }
    if (unnamed_)
        linkIntoFolder();
    if (::renameat(folderFd_, tempName_.c_str(), folderFd_, name_.c_str()) != 0)
        fail(errno);
    forgetUnfinishedFile(folderFd_, tempName_);
    tempName_.clear();
}

void StagedOutput::linkIntoFolder()
{
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", writeFd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = temporaryName(name_);
        if (::linkat(AT_FDCWD, self, folderFd_, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            tempName_ = temporary;
            addUnfinishedFile(folderFd_, tempName_);
            return;
        }
        if (errno != EEXIST)
            fail(errno);
    }
    fail(EEXIST);
}

void StagedOutput::copyIntoTarget()
{
    // From the truncation on, the target holds neither its old contents nor the new ones.
    const PuttingInPlace putting;
    if (::ftruncate(targetFd_, 0) != 0)
        fail(errno);
    off_t from = 0;
    off_t to = 0;
    for (;;) {
        const ssize_t copied = ::copy_file_range(writeFd_, &from, targetFd_, &to, 1 << 30, 0);
        if (copied == 0)
            break;
        if (copied > 0)
            continue;
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
            fail(errno);
        // No in-kernel copy between these files: through a buffer.
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::pread(writeFd_, buffer, sizeof buffer, from);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                fail(errno);
            if (got == 0)
                break;
            for (ssize_t done = 0; done < got;) {
                const ssize_t put = ::pwrite(targetFd_, buffer + done, static_cast<std::size_t>(got - done), to);
                if (put < 0 && errno == EINTR)
                    continue;
                if (put < 0)
                    fail(errno);
                done += put;
                to += put;
            }
            from += got;
        }
        break;
    }
    if (::fsync(targetFd_) != 0)
        fail(errno);
}

} // namespace lw
