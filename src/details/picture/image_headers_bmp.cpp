/*
 * Reads a BMP's size and horizontal resolution through one buffer filled in two steps: first the
 * file header and the DIB header's size field, then as much of the DIB header as that size allows.
 * The size also decides which field widths apply.
 */
#include <cstdlib>
#include <limits>

#include "details/binary_fields.h"
#include "details/picture/image_headers.h"

namespace lw {
namespace {

constexpr std::uint32_t kCoreHeaderSize = 12;    // BITMAPCOREHEADER: 16-bit sizes, no resolution
constexpr std::uint32_t kShortOs2HeaderSize = 16;  // the shortest header with 32-bit sizes
constexpr std::uint32_t kInfoHeaderSize = 40;    // BITMAPINFOHEADER and its successors
constexpr std::uint64_t kFileHeaderSize = 14;

} // namespace

std::optional<ImageHeader> readBmpHeader(const ByteSource& source)
{
    unsigned char bytes[kFileHeaderSize + kInfoHeaderSize];
    if (!readExactly(source, 0, bytes, kFileHeaderSize + 4) || bytes[0] != 'B' || bytes[1] != 'M')
        return std::nullopt;
    const unsigned char* dib = bytes + kFileHeaderSize;
    const std::uint32_t dibSize = readU32LE(dib);
    ImageHeader header;
    if (dibSize == kCoreHeaderSize) {
        if (!readExactly(source, kFileHeaderSize, bytes + kFileHeaderSize, kCoreHeaderSize))
            return std::nullopt;
        header.width = readU16LE(dib + 4);
        header.height = readU16LE(dib + 6);
        return header;
    }
    if (dibSize < kShortOs2HeaderSize)
        return std::nullopt;
    // A stated size of 64 reads 40 bytes, one of 20 only 16; the resolution at offset 24 is
    // therefore used only after the longer read.
    const std::size_t toRead = dibSize >= kInfoHeaderSize ? kInfoHeaderSize : kShortOs2HeaderSize;
    if (!readExactly(source, kFileHeaderSize, bytes + kFileHeaderSize, toRead))
        return std::nullopt;
    const std::int32_t width = readI32LE(dib + 4);
    const std::int32_t height = readI32LE(dib + 8);
    // A negative height marks rows stored top-down; a negative width means nothing.
    if (width < 0 || height == std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    header.width = static_cast<std::uint32_t>(width);
    // A height of -480 becomes 480. The minimum value had to be refused first, since its absolute
    // value does not fit a signed 32-bit integer.
    header.height = static_cast<std::uint32_t>(std::abs(height));
    if (dibSize >= kInfoHeaderSize) {
        const std::int32_t pixelsPerMetre = readI32LE(dib + 24);
        header.dpiX = dotsPerInch(pixelsPerMetre, ResolutionUnit::Metre).value_or(kUnstatedDpi);
    }
    return header;
}

} // namespace lw
