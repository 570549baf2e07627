#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lw {

// What the picture libraries found in a file: its format by content, its size, and the photo's
// EXIF facts (from XMP where the file has no EXIF). Numbers the file does not give stay 0,
// texts empty.
struct PictureFacts {
    std::string Format; // the media type of the content: image/webp, image/heic, image/x-canon-cr2 ...
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    std::int64_t Dpi = 0; // horizontal, from the stated resolution; 0 when none is stated
    bool HasExif = false; // EXIF data, or XMP holding the photo's date or exposure
    std::string DateTimeOriginal; // "YYYY:MM:DD HH:MM:SS", XMP dates turned into this form
    double FNumber = 0;
    double ExposureTime = 0; // seconds
    std::int64_t Orientation = 0; // EXIF 1-8; 0 when not stated
    std::string Make;
    std::string Model;

    bool operator==(const PictureFacts&) const = default;
};

// The worker's answer for one picture: "none" for a file that is no picture the libraries
// read, else one line per fact; a line "end" closes it.
std::string encodePictureAnswer(const std::optional<PictureFacts>& facts);

// The facts of an answer; nothing for "none" and for an answer that does not parse.
std::optional<PictureFacts> decodePictureAnswer(std::string_view answer);

} // namespace lw
