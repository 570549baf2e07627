#include <algorithm>
#include <vector>

#include "details/picture/image_headers.h"
#include "details/picture/tiff_ifd.h"

namespace lw {
namespace {

constexpr std::uint16_t kTagNewSubfileType = 0x00FE;
constexpr std::uint16_t kTagImageWidth = 0x0100;
constexpr std::uint16_t kTagImageLength = 0x0101;
constexpr std::uint32_t kReducedResolution = 1;

// Real files hold a handful of pages; the bound keeps a long forged chain cheap.
constexpr int kMaxIfdsVisited = 16;

bool isReducedResolution(const TiffStructure& tiff, const TiffIfd& ifd)
{
    const TiffEntry* entry = ifd.find(kTagNewSubfileType);
    return entry && (tiff.unsignedValue(*entry).value_or(0) & kReducedResolution) != 0;
}

// Some writers put a thumbnail first and the picture after it. The picture is the first IFD of
// the chain that is not marked as a reduced-resolution copy, else the first one. Offsets already
// seen end the walk, so a chain that points back cannot loop.
TiffIfd pictureIfd(const TiffStructure& tiff, const TiffIfd& ifd0)
{
    if (!isReducedResolution(tiff, ifd0))
        return ifd0;
    std::vector<std::uint32_t> visited{tiff.firstIfdOffset()};
    std::uint32_t next = ifd0.nextOffset;
    while (next != 0 && static_cast<int>(visited.size()) < kMaxIfdsVisited
           && std::find(visited.begin(), visited.end(), next) == visited.end()) {
        visited.push_back(next);
        std::optional<TiffIfd> ifd = tiff.readIfd(next);
        if (!ifd)
            break;
        if (!isReducedResolution(tiff, *ifd))
            return *ifd;
        next = ifd->nextOffset;
    }
    return ifd0;
}

} // namespace

std::optional<ImageHeader> readTiffHeader(const ByteSource& source)
{
    const std::optional<TiffStructure> tiff = TiffStructure::open(source, 0, source.size());
    if (!tiff)
        return std::nullopt;
    const std::optional<TiffIfd> ifd0 = tiff->readIfd(tiff->firstIfdOffset());
    if (!ifd0)
        return std::nullopt;
    const TiffIfd picture = pictureIfd(*tiff, *ifd0);
    const TiffEntry* width = picture.find(kTagImageWidth);
    const TiffEntry* length = picture.find(kTagImageLength);
    if (!width || !length)
        return std::nullopt;
    const std::optional<std::uint32_t> widthValue = tiff->unsignedValue(*width);
    const std::optional<std::uint32_t> lengthValue = tiff->unsignedValue(*length);
    if (!widthValue || !lengthValue)
        return std::nullopt;

    ImageHeader header;
    header.width = *widthValue;
    header.height = *lengthValue;
    header.dpiX = readIfdDpi(*tiff, picture).value_or(kUnstatedDpi);
    // The EXIF pointer belongs to IFD0 even when the picture itself is a later IFD.
    header.exif = readExifValues(*tiff, *ifd0);
    return header;
}

} // namespace lw
