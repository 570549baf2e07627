#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <time.h>

#include "platform/byte_source.h"

namespace lw {

// A read-only handle that opens regular files only. Every reader of file contents goes
// through it, so that a FIFO, socket or device that happens to carry a known extension
// never blocks a listing or triggers a device's side effects, and so that nothing is read
// from a pseudo file system (proc, sysfs ...), whose files are no stored data: such files
// simply do not open.
class RegularFile final : public ByteSource {
public:
    // Opens `name` relative to the open folder `folderDescriptor`, so that the length of
    // the folder's path never matters. A long read asks `stopRequested` now and then; once
    // it answers true the file reads as ended, so a reader gives up as at the end of a file.
    RegularFile(int folderDescriptor, const char* name, std::function<bool()> stopRequested = {});
    // Opens a path, relative to the working folder unless it is a full one.
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // The open file, for a reader in another process; -1 when it did not open.
    int descriptor() const { return fd_; }
    std::uint64_t size() const override { return size_; }

    // Reads up to `count` bytes at `offset`; returns how many were read (0 past the end
    // or on an error). Never reads beyond the size the file had when it was opened.
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const override;

    // Whether the file still has the size, modification and change times it had when it
    // was opened: what was read of it is then one state of its content, not a mixture.
    bool unchangedSinceOpened() const;
    // Whether a read was given up because `stopRequested` answered true.
    bool stopped() const;
    // The system's error number of a failed open or read; 0 when none failed, or when the
    // file was turned away for being no regular file.
    int error() const { return error_; }

private:
    bool askStop() const;

    int fd_ = -1;
    std::uint64_t size_ = 0;
    struct timespec modified_ {};
    struct timespec changed_ {};
    std::function<bool()> stopRequested_;
    mutable std::uint64_t bytesSinceCheck_ = 0;
    mutable bool stopped_ = false;
    mutable int error_ = 0;
};

} // namespace lw
