#include "platform/staged_output.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fifo_open.h"
#include "platform/named_descriptor.h"
#include "platform/shown_text.h"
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

StagedOutput::StagedOutput(const std::string& path, Replacement replacement, const std::function<bool()>& stopRequested)
    : shownPath_(path == "-" ? translate("lw::Output", "standard output") : path)
{
    try {
        openTarget(path, replacement, stopRequested);
        struct stat written {};
        if (writeFd_ >= 0 && ::fstat(writeFd_, &written) == 0 && S_ISREG(written.st_mode) &&
            (files_.empty() || files_.front() != identityOf(written)))
            files_.push_back(identityOf(written));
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

void StagedOutput::openTarget(const std::string& path, Replacement replacement, const std::function<bool()>& stopRequested)
{
    if (const auto descriptor = namedDescriptor(path)) {
        writeFd_ = ::fcntl(*descriptor, F_DUPFD_CLOEXEC, 0);
        if (writeFd_ < 0)
            fail(errno);
        targetFd_ = writeFd_;
        return;
    }
    OutputTarget target(path, shownPath_);
    folderFd_ = target.releaseFolder();
    name_ = target.name();
    if (target.kernelLink()) {
        // Stands for a file this process has open: written as it is, FIFO waits included.
        bool stoppedWaiting = false;
        targetFd_ = openWaitingForReader(folderFd_, name_, kOpenFlags, 0, stopRequested, stoppedWaiting);
        if (stoppedWaiting)
            return;
        if (targetFd_ < 0)
            fail(errno);
        clearNonBlocking(targetFd_);
        writeFd_ = targetFd_;
        return;
    }
    if (target.existing()) {
        openExisting(*target.existing(), replacement, stopRequested);
        return;
    }
    if (replacement == Replacement::WhenComplete) {
        stageBeside();
        if (writeFd_ < 0)
            fail(errno);
    } else {
        // Exclusive and not following: a name taken since the look is not written through.
        writeFd_ = ::openat(folderFd_, name_.c_str(), kOpenFlags | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        if (writeFd_ < 0)
            fail(errno);
        way_ = Way::InPlace;
    }
}

void StagedOutput::openExisting(const struct stat& existing, Replacement replacement, const std::function<bool()>& stopRequested)
{
    // Only a regular file is replaced: a device or a FIFO has nothing to truncate, and
    // opening it with truncation can still reach a file it stands for. A FIFO waiting for its
    // reader is waited for until a stop.
    bool stoppedWaiting = false;
    targetFd_ = openWaitingForReader(folderFd_, name_, kOpenFlags | O_NOFOLLOW, 0, stopRequested, stoppedWaiting);
    if (stoppedWaiting)
        return;
    if (targetFd_ < 0)
        fail(errno);
    struct stat target {};
    if (::fstat(targetFd_, &target) != 0)
        fail(errno);
    clearNonBlocking(targetFd_);
    // The name may have changed hands between the look and the open: what counts is what opened.
    if (!S_ISREG(target.st_mode) || identityOf(target) != identityOf(existing)) {
        if (S_ISREG(target.st_mode))
            fail(EAGAIN);
        writeFd_ = targetFd_;
        return;
    }
    files_.push_back(identityOf(target));
    targetOwner_ = target.st_uid;
    targetGroup_ = target.st_gid;
    targetMode_ = target.st_mode & 07777;
    if (replacement == Replacement::WhenComplete)
        stageBeside();
    if (writeFd_ < 0) {
        // Written in place, as asked, or because no new file can be made in the target's folder.
        if (::ftruncate(targetFd_, 0) != 0)
            fail(errno);
        writeFd_ = targetFd_;
        way_ = Way::InPlace;
        return;
    }
    if (target.st_nlink > 1 || !takeTargetsOwnerAndMode())
        way_ = Way::CopiedBack;
}

void StagedOutput::stageBeside()
{
    // Created as any new file is, 0666 less the umask; the kernel applies the umask.
    writeFd_ = ::openat(folderFd_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    unnamed_ = writeFd_ >= 0;
    for (int attempt = 0; writeFd_ < 0 && attempt < 100; ++attempt) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != EEXIST)
            break;
        const std::string temporary = temporaryName(name_);
        writeFd_ = ::openat(folderFd_, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (writeFd_ >= 0) {
            tempName_ = temporary;
            addUnfinishedFile(folderFd_, tempName_);
        }
    }
    if (writeFd_ >= 0)
        way_ = Way::Renamed;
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
    switch (way_) {
    case Way::Straight:
        break;
    case Way::InPlace: {
        struct stat written {};
        if (::fstat(writeFd_, &written) != 0)
            fail(errno);
        if (written.st_nlink == 0)
            fail(ENOENT);
        break;
    }
    case Way::CopiedBack:
        if (::fsync(writeFd_) != 0)
            fail(errno);
        copyIntoTarget();
        break;
    case Way::Renamed:
        if (::fsync(writeFd_) != 0)
            fail(errno);
        // Into the folder the run began with: removed meanwhile, it takes no name, and the
        // failure says so rather than the listing vanishing with it.
        if (unnamed_)
            linkIntoFolder();
        if (::renameat(folderFd_, tempName_.c_str(), folderFd_, name_.c_str()) != 0)
            fail(errno);
        forgetUnfinishedFile(folderFd_, tempName_);
        tempName_.clear();
        break;
    }
    closeWritten();
}

void StagedOutput::closeWritten()
{
    // A file system that writes back late can report the failure only here.
    const int fd = writeFd_;
    if (writeFd_ == targetFd_)
        targetFd_ = -1;
    writeFd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        fail(errno);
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
    struct stat target {};
    if (::fstat(targetFd_, &target) == 0 && target.st_nlink == 0)
        fail(ENOENT);
}

} // namespace lw
