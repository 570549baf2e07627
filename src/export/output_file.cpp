#include "export/output_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/named_descriptor.h"
#include "platform/shown_text.h"

namespace lw {
namespace {

std::string describe(const std::string& path, int error)
{
    return path + ": " + std::strerror(error);
}

} // namespace

OutputFile::OutputFile(const std::string& path, std::function<bool()> stopRequested, Replacement replacement)
    : path_(path == "-" ? translate("lw::Output", "standard output") : path), stopRequested_(std::move(stopRequested))
{
    try {
        target_ = std::make_unique<StagedOutput>(path, replacement, stopRequested_);
    } catch (const StagedOutputError& error) {
        throw OutputError(error.what());
    }
    // Stopped while a FIFO waited for its reader: nothing is open.
    if (!target_->isOpen())
        return;
    struct stat info {};
    if (::fstat(target_->fd(), &info) != 0)
        throw OutputError(describe(path_, errno));
    fd_ = target_->fd();
    waits_ = !S_ISREG(info.st_mode);
    // A FIFO or device opened here is written without blocking, so that a stop is heard
    // while it holds the export up; a descriptor handed in keeps its mode.
    if (waits_ && !namedDescriptor(path)) {
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
        ownsNonBlocking_ = true;
    }
    buffer_.reserve(kCapacity);
}

bool OutputFile::stopped() const
{
    return stopRequested_ && stopRequested_();
}

bool OutputFile::keepsWhatIsWritten() const
{
    const StagedOutput::Way way = target_->way();
    return way == StagedOutput::Way::Straight || way == StagedOutput::Way::InPlace;
}

const std::vector<FileIdentity>& OutputFile::files() const
{
    static const std::vector<FileIdentity> none;
    return target_ ? target_->files() : none;
}

OutputFile::~OutputFile()
{
    if (fd_ >= 0 && keepsWhatIsWritten()) {
        try {
            flushBuffer();
        } catch (const OutputError&) {
            // Already unwinding from an earlier failure or a cancel: keep what was written.
        }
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
    fd_ = -1;
    try {
        target_->commit();
    } catch (const StagedOutputError& error) {
        // A reader that stopped taking bytes was given up on: its end is no failure.
        if (!abandoned_)
            throw OutputError(error.what());
    }
}

void OutputFile::closeUnfinished()
{
    if (fd_ < 0)
        return;
    if (keepsWhatIsWritten()) {
        close();
        return;
    }
    fd_ = -1;
    buffer_.clear();
    target_.reset();
}

} // namespace lw
