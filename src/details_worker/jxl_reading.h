#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lw {

// What libjxl finds in a JPEG XL file, bare codestream or container, without decoding a
// frame: the picture's size and the EXIF and XMP boxes of a container.
struct JxlContent {
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    std::vector<unsigned char> Exif; // from the TIFF header on; empty without an EXIF box
    std::string Xmp;
};

// Nothing for a file that does not begin as JPEG XL, or whose header libjxl cannot read.
std::optional<JxlContent> readJxlContent(int fileDescriptor);

} // namespace lw
