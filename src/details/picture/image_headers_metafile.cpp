#include <cmath>
#include <cstdlib>

#include "details/binary_fields.h"
#include "details/picture/image_headers.h"

namespace lw {
namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint32_t kEmfHeaderRecord = 1;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"

std::uint64_t extent(std::int64_t from, std::int64_t to) { return static_cast<std::uint64_t>(std::llabs(to - from)); }

} // namespace

// A metafile is drawn, not stored as pixels. The placeable header gives its bounding box in
// logical units and how many of those make an inch; we report the size in pixels at the
// resolution we assume for any picture that states none, so a 2-inch drawing is 144 pixels
// wide at 72 dpi. A metafile without the placeable header carries no size and is not read.
std::optional<ImageHeader> readWmfHeader(const ByteSource& source)
{
    unsigned char bytes[16];
    if (!readExactly(source, 0, bytes, sizeof bytes) || readU32LE(bytes) != kPlaceableKey)
        return std::nullopt;
    const std::uint16_t unitsPerInch = readU16LE(bytes + 14);
    if (unitsPerInch == 0)
        return std::nullopt;
    const double scale = double(kUnstatedDpi) / unitsPerInch;
    ImageHeader header;
    header.width = std::llround(extent(readI16LE(bytes + 6), readI16LE(bytes + 10)) * scale);
    header.height = std::llround(extent(readI16LE(bytes + 8), readI16LE(bytes + 12)) * scale);
    return header;
}

// An enhanced metafile states its bounds in pixels of the device it was recorded for, and that
// device's size in pixels and millimetres, which give its resolution. The bounds rectangle is
// inclusive at both ends.
std::optional<ImageHeader> readEmfHeader(const ByteSource& source)
{
    unsigned char bytes[88];
    if (!readExactly(source, 0, bytes, sizeof bytes) || readU32LE(bytes) != kEmfHeaderRecord
        || readU32LE(bytes + 40) != kEmfSignature)
        return std::nullopt;
    const std::int32_t left = readI32LE(bytes + 8);
    const std::int32_t top = readI32LE(bytes + 12);
    const std::int32_t right = readI32LE(bytes + 16);
    const std::int32_t bottom = readI32LE(bytes + 20);
    ImageHeader header;
    // An empty picture has bounds (0, 0, -1, -1): a size of zero.
    header.width = right >= left ? extent(left, right) + 1 : 0;
    header.height = bottom >= top ? extent(top, bottom) + 1 : 0;
    const std::int32_t devicePixels = readI32LE(bytes + 72);
    const std::int32_t deviceMillimetres = readI32LE(bytes + 80);
    if (devicePixels > 0 && deviceMillimetres > 0)
        header.dpiX = dotsPerInch(10.0 * devicePixels / deviceMillimetres, ResolutionUnit::Centimetre)
                          .value_or(kUnstatedDpi);
    return header;
}

} // namespace lw
