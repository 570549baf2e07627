#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lw {

// Random access to the bytes of one file. The binary readers parse through it, so the same
// code reads a file on disk, a buffer in a test and a fuzzer's input.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Reads up to `count` bytes at `offset`; returns how many were read (0 at or past the end).
    virtual std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const = 0;
};

// Bytes already in memory; the source does not own them.
class MemorySource final : public ByteSource {
public:
    MemorySource(const void* data, std::size_t size) : data_(static_cast<const unsigned char*>(data)), size_(size) {}
    std::uint64_t size() const override { return size_; }
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const override
    {
        if (offset >= size_ || count == 0)
            return 0;
        std::size_t available = size_ - static_cast<std::size_t>(offset);
        std::size_t n = count < available ? count : available;
        std::memcpy(buffer, data_ + offset, n);
        return n;
    }

private:
    const unsigned char* data_;
    std::size_t size_;
};

} // namespace lw
