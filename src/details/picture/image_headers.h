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
std::optional<ImageHeader> readJpegHeader(const ByteSource& source);
std::optional<ImageHeader> readPngHeader(const ByteSource& source);
std::optional<ImageHeader> readTiffHeader(const ByteSource& source);
std::optional<ImageHeader> readGifHeader(const ByteSource& source);
std::optional<ImageHeader> readBmpHeader(const ByteSource& source);
std::optional<ImageHeader> readWmfHeader(const ByteSource& source);
std::optional<ImageHeader> readEmfHeader(const ByteSource& source);

// Formats whose first bytes prove too little to be told apart from other data: they are read
// only when the extension names them, and then checked field by field.
std::optional<ImageHeader> readIcoHeader(const ByteSource& source);
std::optional<ImageHeader> readTgaHeader(const ByteSource& source);
std::optional<ImageHeader> readPcxHeader(const ByteSource& source);

} // namespace lw
