#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/byte_source.h"
#include "platform/locale_info.h"

namespace lw {

// The facts of one picture for its detail line, with the text pieces already made.
// A file that is not a readable picture of a known format gives the empty result: all numbers 0,
// DimText "0x0", DpiText "0", HasExif false.
struct ImageParams {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t DpiX = 0;  // dots per inch; 72 for a picture that states no resolution
    bool HasExif = false;
    std::string DateTimeOriginal;  // EXIF 0x9003 as stored, normally "YYYY:MM:DD HH:MM:SS"
    double FNumber = 0;
    double ExposureTime = 0;  // seconds

    std::string DimText;  // "1600x1200"
    std::string DpiText;  // "72"; "300" for a resolution of 1
    // The pieces below are made only when HasExif is true. An empty ExifDateText means the date
    // cannot be made; an empty ShutterText that ExposureTime is 0.
    std::optional<std::string> ExifDateText;  // "7/14/2005 6:05:09pm"
    std::string ApertureText;                 // "5.6"
    std::optional<std::string> ShutterText;   // "125", the denominator of 1/125 s
};

// Makes the text pieces of `params` from its numbers, as every reader of pictures does.
void makeImageTexts(ImageParams& params, const LocaleInfo& locale);

// Reads the picture at `path` (regular files only; anything else gives the empty result).
ImageParams readImageParams(const std::string& path, const LocaleInfo& locale);

// The same over any source. The format is told by the signature at the start of the data; the
// extension (".ico", any case, with its dot) decides only for ICO, TGA and PCX, which have none
// worth trusting.
ImageParams readImageParams(const ByteSource& source, std::string_view extension, const LocaleInfo& locale);

} // namespace lw
