#include "export/output_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fifo_open.h"
#include "platform/named_descriptor.h"

namespace lw {
namespace {

std::string describe(const std::string& path, int error)
{
    return path + ": " + std::strerror(error);
}

} // namespace

OutputFile::OutputFile(const std::string& path, std::function<bool()> stopRequested)
    : path_(path == "-" ? "standard output" : path), stopRequested_(std::move(stopRequested))
{
    if (const auto descriptor = namedDescriptor(path)) {
        fd_ = ::fcntl(*descriptor, F_DUPFD_CLOEXEC, 0);
        if (fd_ < 0)
            throw OutputError(describe(path_, errno));
    } else {
        openPath(path);
        if (fd_ < 0)
            return;
    }
    // A descriptor handed in keeps what it holds: ">>" meant to append.
    const bool replace = !namedDescriptor(path);
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || (replace && S_ISREG(info.st_mode) && ::ftruncate(fd_, 0) != 0)) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        throw OutputError(describe(path_, error));
    }
    waits_ = !S_ISREG(info.st_mode);
    buffer_.reserve(kCapacity);
}

bool OutputFile::stopped() const
{
    return stopRequested_ && stopRequested_();
}

void OutputFile::openPath(const std::string& path)
{
    // Only a regular file is replaced: a device or a FIFO has nothing to truncate, and
    // opening it with truncation can still reach a file it stands for. The wait for a FIFO's
    // reader is one that a stop can end.
    bool stoppedWaiting = false;
    fd_ = openWaitingForReader(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666, stopRequested_, stoppedWaiting);
    if (stoppedWaiting)
        return;
    if (fd_ < 0)
        throw OutputError(describe(path_, errno));
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode))
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    else
        ownsNonBlocking_ = true;
}

OutputFile::~OutputFile()
{
    if (fd_ >= 0) {
        try {
            flushBuffer();
        } catch (const OutputError&) {
            // Already unwinding from an earlier failure or a cancel: keep what was written.
        }
        ::close(fd_);
    }
}

void OutputFile::flushWholeLines()
{
    const auto lastBreak = buffer_.rfind('\n');
    // A line longer than the whole buffer goes out as it is.
    if (lastBreak == std::string::npos) {
        flushBuffer();
        return;
    }
    writeOut(std::string_view(buffer_).substr(0, lastBreak + 1));
    buffer_.erase(0, lastBreak + 1);
}

void OutputFile::flushBuffer()
{
    writeOut(buffer_);
    buffer_.clear();
}

bool OutputFile::waitUntilWritable()
{
    // After a stop the target gets one more wait: a reader that is reading takes the rest
    // of the buffer, which ends on a whole line; one that is not holds the export up no longer.
    pollfd target {fd_, POLLOUT, 0};
    bool stopSeen = false;
    for (;;) {
        stopSeen = stopSeen || stopped();
        const int ready = ::poll(&target, 1, kStopCheckMilliseconds);
        // Ready, or the target failed: the write tells which.
        if (ready > 0)
            return true;
        if (stopSeen && ready == 0)
            return false;
    }
}

void OutputFile::writeOut(std::string_view bytes)
{
    if (abandoned_)
        return;
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t count = bytes.size() - done;
        if (waits_) {
            if (!waitUntilWritable()) {
                abandoned_ = true;
                buffer_.clear();
                return;
            }
            // A descriptor handed in may block: no more than a pipe takes at once once it
            // has room.
            if (!ownsNonBlocking_)
                count = std::min<std::size_t>(count, PIPE_BUF);
        }
        const ssize_t written = ::write(fd_, bytes.data() + done, count);
        if (written < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            const int error = errno;
            buffer_.clear();
            throw OutputError(describe(path_, error));
        }
        done += static_cast<std::size_t>(written);
    }
}

void OutputFile::close()
{
    if (fd_ < 0)
        return;
    flushBuffer();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && !abandoned_)
        throw OutputError(describe(path_, errno));
}

} // namespace lw
