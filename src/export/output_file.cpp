#include "export/output_file.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lw {
namespace {

std::string describe(const std::string& path, int error)
{
    return path + ": " + std::strerror(error);
}

std::optional<int> descriptorNumber(std::string_view digits)
{
    int number = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || number < 0)
        return std::nullopt;
    return number;
}

// The descriptor of this process that an output path names: "-" and /dev/stdout standard
// output, /dev/stderr, /dev/fd/N, /proc/self/fd/N. Writing through that descriptor keeps
// what the shell's redirection chose: reopening the file behind it would start at its
// beginning, and truncating would wipe a log that ">>" was meant to append to.
std::optional<int> namedDescriptor(std::string_view path)
{
    if (path == "-" || path == "/dev/stdout")
        return STDOUT_FILENO;
    if (path == "/dev/stderr")
        return STDERR_FILENO;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (path.starts_with(folder))
            return descriptorNumber(path.substr(folder.size()));
    }
    return std::nullopt;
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
