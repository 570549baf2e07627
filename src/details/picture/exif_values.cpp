#include "details/picture/exif_values.h"

namespace lw {
namespace {

constexpr std::uint16_t kTagXResolution = 0x011A;
constexpr std::uint16_t kTagResolutionUnit = 0x0128;
constexpr std::uint16_t kTagExifIfd = 0x8769;
constexpr std::uint16_t kTagExposureTime = 0x829A;
constexpr std::uint16_t kTagFNumber = 0x829D;
constexpr std::uint16_t kTagDateTimeOriginal = 0x9003;

// "YYYY:MM:DD HH:MM:SS" is 19 characters; a longer text is cut well before it could cost memory.
constexpr std::size_t kDateTextLimit = 64;

double numberOrZero(const TiffStructure& tiff, const TiffIfd& ifd, std::uint16_t tag)
{
    const TiffEntry* entry = ifd.find(tag);
    if (!entry)
        return 0;
    return tiff.numberValue(*entry).value_or(0);
}

} // namespace

ExifValues readExifValues(const TiffStructure& tiff, const TiffIfd& ifd0)
{
    ExifValues values;
    const TiffEntry* pointer = ifd0.find(kTagExifIfd);
    if (!pointer)
        return values;
    const std::optional<std::uint32_t> offset = tiff.unsignedValue(*pointer);
    if (!offset)
        return values;
    // Only IFD0 and this one IFD are read, and no pointer inside the EXIF IFD is followed, so a
    // pointer back to IFD0 or to itself costs one more read and cannot loop.
    const std::optional<TiffIfd> exif = tiff.readIfd(*offset);
    if (!exif)
        return values;
    values.present = true;
    if (const TiffEntry* date = exif->find(kTagDateTimeOriginal))
        values.dateTimeOriginal = tiff.textValue(*date, kDateTextLimit);
    values.fNumber = numberOrZero(tiff, *exif, kTagFNumber);
    values.exposureTime = numberOrZero(tiff, *exif, kTagExposureTime);
    return values;
}

std::optional<std::int32_t> readIfdDpi(const TiffStructure& tiff, const TiffIfd& ifd)
{
    const TiffEntry* resolution = ifd.find(kTagXResolution);
    if (!resolution)
        return std::nullopt;
    const std::optional<double> value = tiff.numberValue(*resolution);
    if (!value)
        return std::nullopt;
    std::uint32_t unitCode = 2;
    if (const TiffEntry* unitEntry = ifd.find(kTagResolutionUnit))
        unitCode = tiff.unsignedValue(*unitEntry).value_or(0);
    switch (unitCode) {
    case 2: return dotsPerInch(*value, ResolutionUnit::Inch);
    case 3: return dotsPerInch(*value, ResolutionUnit::Centimetre);
    default: return std::nullopt;
    }
}

EmbeddedExif readEmbeddedExif(const ByteSource& source, std::uint64_t base, std::uint64_t length)
{
    EmbeddedExif result;
    const std::optional<TiffStructure> tiff = TiffStructure::open(source, base, length);
    if (!tiff)
        return result;
    const std::optional<TiffIfd> ifd0 = tiff->readIfd(tiff->firstIfdOffset());
    if (!ifd0)
        return result;
    result.values = readExifValues(*tiff, *ifd0);
    result.dpi = readIfdDpi(*tiff, *ifd0);
    return result;
}

} // namespace lw
