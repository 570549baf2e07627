#include "export/output_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/named_descriptor.h"

namespace lw {
namespace {

std::string describe(const std::string& path, int error)
{
    return path + ": " + std::strerror(error);
}

} // namespace

OutputFile::OutputFile(const std::string& path, const std::function<bool()>& stopRequested)
    : path_(path == "-" ? "standard output" : path)
{
    if (const auto descriptor = namedDescriptor(path)) {
        fd_ = ::fcntl(*descriptor, F_DUPFD_CLOEXEC, 0);
        if (fd_ < 0)
            throw OutputError(describe(path_, errno));
    } else {
        // Only a regular file is replaced: a device or a FIFO has nothing to truncate, and
        // opening it with truncation can still reach a file it stands for.
        while ((fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666)) < 0 && errno == EINTR) {
            if (stopRequested && stopRequested())
                return;
        }
        if (fd_ < 0)
            throw OutputError(describe(path_, errno));
        struct stat info {};
        if (::fstat(fd_, &info) != 0 || (S_ISREG(info.st_mode) && ::ftruncate(fd_, 0) != 0)) {
            const int error = errno;
            ::close(fd_);
            fd_ = -1;
            throw OutputError(describe(path_, error));
        }
    }
    buffer_.reserve(kCapacity);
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

void OutputFile::writeOut(std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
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
    if (::close(fd) != 0)
        throw OutputError(describe(path_, errno));
}

} // namespace lw
