/*
 * Reads the pixel size and horizontal resolution of a PCX picture from the first 16 bytes,
 * refusing a header whose fixed-value fields or window corners make no sense.
 */
#include "details/binary_fields.h"
#include "details/picture/image_headers.h"

namespace lw {

std::optional<ImageHeader> readPcxHeader(const ByteSource& source)
{
    unsigned char bytes[16];
    if (!readExactly(source, 0, bytes, sizeof bytes))
        return std::nullopt;
    const unsigned char version = bytes[1];
    const unsigned char bitsPerPixel = bytes[3];
    if (bytes[0] != 0x0A || version > 5 || version == 1 || bytes[2] > 1
        || (bitsPerPixel != 1 && bitsPerPixel != 2 && bitsPerPixel != 4 && bitsPerPixel != 8))
        return std::nullopt;
    // The window is inclusive at both ends.
    const std::uint16_t xMin = readU16LE(bytes + 4);
    const std::uint16_t yMin = readU16LE(bytes + 6);
    const std::uint16_t xMax = readU16LE(bytes + 8);
    const std::uint16_t yMax = readU16LE(bytes + 10);
    if (xMax < xMin || yMax < yMin)
        return std::nullopt;
    ImageHeader header;
    // Corners 0 and 639 give 640. The widest window, 0 to 65535, gives 65536, which no longer fits
    // 16 bits.
    header.width = std::uint32_t(xMax - xMin) + 1;
    header.height = std::uint32_t(yMax - yMin) + 1;
    // A stored density of 0 yields no value and so becomes 72.
    header.dpiX = dotsPerInch(readU16LE(bytes + 12), ResolutionUnit::Inch).value_or(kUnstatedDpi);
    return header;
}

} // namespace lw
