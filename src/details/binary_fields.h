#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/byte_source.h"

namespace lw {

// Fixed-width integers inside a byte buffer that the caller has already read and
// bounds-checked; every picture header and the TIFF structure are read through these.
inline std::uint16_t ReadU16LE(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
inline std::uint16_t ReadU16BE(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
inline std::uint32_t ReadU32LE(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8
        | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline std::uint32_t ReadU32BE(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16
        | static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}
inline std::int16_t ReadI16LE(const unsigned char* p) { return static_cast<std::int16_t>(ReadU16LE(p)); }
inline std::int32_t ReadI32LE(const unsigned char* p) { return static_cast<std::int32_t>(ReadU32LE(p)); }

// True only when all `count` bytes at `offset` were there to read: a header cut short by the
// end of the file is a broken header, never a partly zero one.
inline bool ReadExactly(const ByteSource& source, std::uint64_t offset, void* buffer, std::size_t count)
{
    // Nothing to read is always there; an empty buffer may have no address to pass on.
    if (count == 0)
        return true;
    return source.readAt(offset, buffer, count) == count;
}

} // namespace lw
