#include <cstring>

#include "details/binary_fields.h"
#include "details/picture/image_headers.h"

namespace lw {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint32_t kPngLimit = 0x7FFFFFFF;  // PNG's four-byte lengths and sizes stop here

// pHYs and eXIf normally come before the picture data, but eXIf may follow it. The bound keeps
// a file of countless empty chunks cheap; a real picture rarely has more than a few hundred.
constexpr int kMaxChunks = 4096;

bool chunkIs(const unsigned char* header, const char* type) { return std::memcmp(header + 4, type, 4) == 0; }

} // namespace

std::optional<ImageHeader> readPngHeader(const ByteSource& source)
{
    unsigned char start[8 + 8 + 8];  // signature, IHDR length and type, width and height
    if (!readExactly(source, 0, start, sizeof start) || std::memcmp(start, kSignature, 8) != 0
        || !chunkIs(start + 8, "IHDR") || readU32BE(start + 8) < 8)
        return std::nullopt;
    ImageHeader header;
    header.width = readU32BE(start + 16);
    header.height = readU32BE(start + 20);
    if (header.width > kPngLimit || header.height > kPngLimit)
        return std::nullopt;

    std::optional<std::int32_t> physDpi;
    std::optional<EmbeddedExif> exif;
    std::uint64_t position = 8;
    for (int chunk = 0; chunk < kMaxChunks; ++chunk) {
        unsigned char chunkHeader[8];
        if (!readExactly(source, position, chunkHeader, sizeof chunkHeader))
            break;
        const std::uint32_t length = readU32BE(chunkHeader);
        if (length > kPngLimit || chunkIs(chunkHeader, "IEND"))
            break;
        const std::uint64_t data = position + 8;
        if (chunkIs(chunkHeader, "pHYs") && length >= 9 && !physDpi) {
            unsigned char phys[9];
            // Unit 1 is the metre; unit 0 gives only the pixels' aspect ratio.
            if (readExactly(source, data, phys, sizeof phys) && phys[8] == 1)
                physDpi = dotsPerInch(readU32BE(phys), ResolutionUnit::Metre);
        } else if (chunkIs(chunkHeader, "eXIf") && !exif && source.size() >= data + length) {
            // Some writers keep the "Exif\0\0" prefix of the JPEG segment in front of the TIFF header.
            unsigned char prefix[6];
            std::uint64_t skip = 0;
            if (length > sizeof prefix && readExactly(source, data, prefix, sizeof prefix)
                && std::memcmp(prefix, "Exif\0\0", 6) == 0)
                skip = sizeof prefix;
            exif = readEmbeddedExif(source, data + skip, length - skip);
        }
        position = data + length + 4;  // the data, then its CRC
    }
    if (exif)
        header.exif = exif->values;
    if (physDpi)
        header.dpiX = *physDpi;
    else if (exif && exif->dpi)
        header.dpiX = *exif->dpi;
    return header;
}

} // namespace lw
