#include <cstring>

#include "details/binary_fields.h"
#include "details/picture/image_headers.h"

namespace lw {

// The logical screen is the picture's size; GIF states no resolution.
std::optional<ImageHeader> readGifHeader(const ByteSource& source)
{
    unsigned char start[10];
    if (!readExactly(source, 0, start, sizeof start)
        || (std::memcmp(start, "GIF87a", 6) != 0 && std::memcmp(start, "GIF89a", 6) != 0))
        return std::nullopt;
    ImageHeader header;
    header.width = readU16LE(start + 6);
    header.height = readU16LE(start + 8);
    return header;
}

} // namespace lw
