/*
 * Gathers written bytes in memory and passes them to the descriptor once 256 KiB are reached, on
 * flushBuffer() or at destruction. The first error stays and turns every later write away.
 */
#include "print/descriptor_device.h"

#include <cerrno>
#include <unistd.h>

namespace lw {

DescriptorDevice::DescriptorDevice(int fd) : fd_(fd)
{
    buffer_.reserve(kCapacity);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

DescriptorDevice::~DescriptorDevice()
{
    flushBuffer();
}

qint64 DescriptorDevice::writeData(const char* data, qint64 length)
{
    if (error_ != 0)
        return -1;
    buffer_.append(data, static_cast<std::size_t>(length));
    size_ += static_cast<std::uint64_t>(length);
    if (keeping_)
        kept_.append(data, static_cast<std::size_t>(length));
    // Data counts as written once buffered, so a failure may show only at a later write or flush.
    if (buffer_.size() >= kCapacity && !flushBuffer())
        return -1;
    return length;
}

bool DescriptorDevice::flushBuffer()
{
    std::size_t done = 0;
    while (error_ == 0 && done < buffer_.size()) {
        // write() may take only part, so the loop goes on from `done`.
        const ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            error_ = errno;
        else
            done += static_cast<std::size_t>(written);
    }
    // After an error the unwritten rest is dropped too.
    buffer_.clear();
    return error_ == 0;
}

} // namespace lw
