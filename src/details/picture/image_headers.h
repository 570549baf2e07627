#pragma once

#include <cstdint>
#include <optional>

#include "details/picture/exif_values.h"
#include "details/picture/image_resolution.h"
#include "platform/byte_source.h"

namespace lw {

// What one header reader learned of a picture. Each reader returns no value when the bytes are
// not a readable header of its format, so a broken file is never reported with half its facts.
struct ImageHeader {
    // Wide enough for anything a header can state; sizes that do not fit ImageParams are refused
    // where the header becomes ImageParams.
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::int32_t dpiX = kUnstatedDpi;
    ExifValues exif;
};

// Formats with a signature at the start of the file.
std::optional<ImageHeader> ReadJpegHeader(const ByteSource& source);
std::optional<ImageHeader> ReadPngHeader(const ByteSource& source);
std::optional<ImageHeader> ReadTiffHeader(const ByteSource& source);
std::optional<ImageHeader> ReadGifHeader(const ByteSource& source);
std::optional<ImageHeader> ReadBmpHeader(const ByteSource& source);
std::optional<ImageHeader> ReadWmfHeader(const ByteSource& source);
std::optional<ImageHeader> ReadEmfHeader(const ByteSource& source);

// Formats whose first bytes prove too little to be told apart from other data: they are read
// only when the extension names them, and then checked field by field.
std::optional<ImageHeader> ReadIcoHeader(const ByteSource& source);
std::optional<ImageHeader> ReadTgaHeader(const ByteSource& source);
std::optional<ImageHeader> ReadPcxHeader(const ByteSource& source);

} // namespace lw
