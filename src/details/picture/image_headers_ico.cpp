#include <cstring>
#include <vector>

#include "details/binary_fields.h"
#include "details/picture/image_headers.h"

namespace lw {
namespace {

constexpr std::uint64_t kDirectorySize = 6;
constexpr std::uint64_t kEntrySize = 16;
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// A size byte of 0 stands for 256, the largest size the directory can state.
std::uint32_t entrySize(unsigned char stored) { return stored == 0 ? 256 : stored; }

std::uint32_t area(const unsigned char* entry) { return entrySize(entry[0]) * entrySize(entry[1]); }

} // namespace

// An icon file holds one picture per size. We report the largest (the first of equal ones):
// it is the icon at its full detail, and it does not depend on the order a tool wrote them in.
std::optional<ImageHeader> readIcoHeader(const ByteSource& source)
{
    unsigned char directory[kDirectorySize];
    if (!readExactly(source, 0, directory, sizeof directory))
        return std::nullopt;
    const std::uint16_t type = readU16LE(directory + 2);
    const std::uint16_t count = readU16LE(directory + 4);
    // Type 1 is an icon, 2 a cursor (the same layout).
    if (readU16LE(directory) != 0 || (type != 1 && type != 2) || count == 0)
        return std::nullopt;

    // The whole directory must be there: a cut one would report a smaller entry as the largest.
    if (source.size() < kDirectorySize + count * kEntrySize)
        return std::nullopt;
    std::vector<unsigned char> entries(count * kEntrySize);
    if (!readExactly(source, kDirectorySize, entries.data(), entries.size()))
        return std::nullopt;
    const unsigned char* best = entries.data();
    for (std::size_t i = 1; i < count; ++i) {
        const unsigned char* entry = entries.data() + i * kEntrySize;
        if (area(entry) > area(best))
            best = entry;
    }

    ImageHeader header;
    header.width = entrySize(best[0]);
    header.height = entrySize(best[1]);
    // A PNG-compressed entry may be larger than the directory can say: its own header tells.
    unsigned char png[24];
    const std::uint32_t dataOffset = readU32LE(best + 12);
    if (readExactly(source, dataOffset, png, sizeof png) && std::memcmp(png, kPngSignature, 8) == 0
        && std::memcmp(png + 12, "IHDR", 4) == 0) {
        header.width = readU32BE(png + 16);
        header.height = readU32BE(png + 20);
    }
    return header;
}

} // namespace lw
