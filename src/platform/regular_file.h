#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/byte_source.h"

namespace lw {

// A read-only handle that opens regular files only. Detail readers go through it so that
// a FIFO, socket or device that happens to carry a known extension never blocks a listing
// or triggers a device's side effects: such paths simply do not open.
class RegularFile final : public ByteSource {
public:
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    std::uint64_t size() const override { return size_; }

    // Reads up to `count` bytes at `offset`; returns how many were read (0 past the end
    // or on an error). Never reads beyond the size the file had when it was opened.
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const override;

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

} // namespace lw
