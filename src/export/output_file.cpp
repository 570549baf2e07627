#include "export/output_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace lw {
namespace {

std::string describe(const std::string& path, int error)
{
    return path + ": " + std::strerror(error);
}

} // namespace

OutputFile::OutputFile(const std::string& path) : path_(path)
{
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
        throw OutputError(describe(path, errno));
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

void OutputFile::flushBuffer()
{
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            buffer_.clear();
            throw OutputError(describe(path_, error));
        }
        done += static_cast<std::size_t>(written);
    }
    buffer_.clear();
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
