#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/byte_source.h"

namespace lw {

// Hands out the bytes of a source one at a time from a given offset, reading them in
// blocks: a frame search may cross a large leading tag byte by byte, and one read call
// per byte would cost a system call each.
class SequentialReader {
public:
    // Hands out no byte at or after `end`.
    SequentialReader(const ByteSource& source, std::uint64_t offset, std::uint64_t end = UINT64_MAX)
        : source_(source), position_(offset), end_(end)
    {
    }

    // The offset of the byte the next call to next() returns.
    std::uint64_t position() const { return position_; }

    bool next(std::uint8_t& byte)
    {
        if (cursor_ == filled_ && !refill())
            return false;
        byte = block_[cursor_++];
        ++position_;
        return true;
    }

private:
    bool refill()
    {
        // Most files show their first frame within a few bytes, so the first block is
        // small; a search that goes on reads in larger blocks.
        std::size_t want = reads_ == 0 ? kFirstBlock : block_.size();
        if (position_ >= end_)
            return false;
        if (want > end_ - position_)
            want = static_cast<std::size_t>(end_ - position_);
        filled_ = source_.readAt(position_, block_.data(), want);
        cursor_ = 0;
        ++reads_;
        return filled_ > 0;
    }

    static constexpr std::size_t kFirstBlock = 4096;
    const ByteSource& source_;
    std::uint64_t position_;
    std::uint64_t end_;
    std::array<std::uint8_t, 65536> block_; // only the filled part is ever read
    std::size_t filled_ = 0;
    std::size_t cursor_ = 0;
    unsigned reads_ = 0;
};

} // namespace lw
