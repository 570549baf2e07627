#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "details/picture/image_resolution.h"
#include "details/picture/tiff_ifd.h"
#include "platform/byte_source.h"

namespace lw {

// The photograph's values kept from the EXIF IFD.
struct ExifValues {
    // The EXIF IFD was found and read. An IFD0 without the pointer to it (a TIFF, or a JPEG whose
    // APP1 holds only an orientation) carries no EXIF data in this sense.
    bool present = false;
    std::string dateTimeOriginal;
    double fNumber = 0;
    double exposureTime = 0;
};

// The values of the EXIF IFD that `ifd0` points to.
ExifValues readExifValues(const TiffStructure& tiff, const TiffIfd& ifd0);

// XResolution with its ResolutionUnit (inch when absent, as TIFF defines) in dots per inch.
std::optional<std::int32_t> readIfdDpi(const TiffStructure& tiff, const TiffIfd& ifd);

// EXIF carried inside another format (JPEG APP1, PNG eXIf): a TIFF structure in the window
// [base, base + length) of the source.
struct EmbeddedExif {
    ExifValues values;
    std::optional<std::int32_t> dpi;
};
EmbeddedExif readEmbeddedExif(const ByteSource& source, std::uint64_t base, std::uint64_t length);

} // namespace lw
