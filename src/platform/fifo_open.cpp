/*
 * Retries a non-blocking open until it succeeds, fails for good or the caller asks to stop.
 */
#include "platform/fifo_open.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

namespace lw {

int openWaitingForReader(int folder, const std::string& name, int flags, mode_t mode,
                         const std::function<bool()>& stopRequested, bool& stopped)
{
    stopped = false;
    for (;;) {
        const int fd = ::openat(folder, name.c_str(), flags | O_NONBLOCK, mode);
        if (fd >= 0)
            return fd;
        // Saved because fstatat may overwrite errno.
        const int error = errno;
        // A FIFO without a reader answers ENXIO at once to a non-blocking open for writing.
        struct stat info {};
        // ENXIO has other causes too, such as a socket or a device without a driver, so only a
        // FIFO is waited for.
        const bool waitingForReader = error == ENXIO && ::fstatat(folder, name.c_str(), &info, 0) == 0 && S_ISFIFO(info.st_mode);
        if (error != EINTR && !waitingForReader) {
            errno = error;
            return -1;
        }
        if (stopRequested && stopRequested()) {
            stopped = true;
            return -1;
        }
        // An interrupted open is retried without this pause.
        if (waitingForReader)
            ::poll(nullptr, 0, kReaderWaitMilliseconds);
    }
}

} // namespace lw
