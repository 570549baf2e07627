#include "details/binary_fields.h"
#include "details/picture/image_headers.h"

namespace lw {
namespace {

bool isKnownImageType(unsigned char type)
{
    switch (type) {
    case 0: case 1: case 2: case 3:  // none, colour-mapped, true-colour, grey
    case 9: case 10: case 11:        // the same, run-length encoded
    case 32: case 33:                // Huffman-compressed colour-mapped
        return true;
    default:
        return false;
    }
}

bool isKnownPixelDepth(unsigned char depth)
{
    return depth == 1 || depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

} // namespace

// TGA has no signature and states no resolution: the header is accepted only when every field
// that has a fixed set of values holds one of them.
std::optional<ImageHeader> readTgaHeader(const ByteSource& source)
{
    unsigned char bytes[18];
    if (!readExactly(source, 0, bytes, sizeof bytes))
        return std::nullopt;
    const unsigned char colourMapType = bytes[1];
    if (colourMapType > 1 || !isKnownImageType(bytes[2]) || !isKnownPixelDepth(bytes[16]))
        return std::nullopt;
    ImageHeader header;
    header.width = readU16LE(bytes + 12);
    header.height = readU16LE(bytes + 14);
    return header;
}

} // namespace lw
