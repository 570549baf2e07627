#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/byte_source.h"

namespace lw {

// Fixed-width integers inside a byte buffer that the caller has already read and
// bounds-checked. Every reader takes its fields through these, in the byte order its
// format fixes: little-endian for PE, compound files, property sets and most picture
// headers; big-endian for MPEG, ID3v2, JPEG and PNG; either for TIFF and UTF-16.
inline std::uint16_t readU16LE(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
inline std::uint16_t readU16BE(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
inline std::uint16_t readU16(const unsigned char* p, bool bigEndian) { return bigEndian ? readU16BE(p) : readU16LE(p); }
inline std::uint32_t readU24BE(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]);
}
inline std::uint32_t readU32LE(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8
        | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline std::uint32_t readU32BE(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16
        | static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}
inline std::uint32_t readU32(const unsigned char* p, bool bigEndian) { return bigEndian ? readU32BE(p) : readU32LE(p); }
inline std::uint64_t readU64LE(const unsigned char* p)
{
    return readU32LE(p) | static_cast<std::uint64_t>(readU32LE(p + 4)) << 32;
}
inline std::uint64_t readU64(const unsigned char* p, bool bigEndian)
{
    return bigEndian ? static_cast<std::uint64_t>(readU32BE(p)) << 32 | readU32BE(p + 4) : readU64LE(p);
}
inline std::int16_t readI16LE(const unsigned char* p) { return static_cast<std::int16_t>(readU16LE(p)); }
inline std::int32_t readI32LE(const unsigned char* p) { return static_cast<std::int32_t>(readU32LE(p)); }

// True only when all `count` bytes at `offset` were there to read: a header cut short by the
// end of the file is a broken header, never a partly zero one.
inline bool readExactly(const ByteSource& source, std::uint64_t offset, void* buffer, std::size_t count)
{
    // Nothing to read is always there; an empty buffer may have no address to pass on.
    if (count == 0)
        return true;
    return source.readAt(offset, buffer, count) == count;
}

} // namespace lw
