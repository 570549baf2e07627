#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lw {

// What libheif finds of the primary image of a HEIF or AVIF file, from its structure alone
// (nothing is decoded): the stored size and the metadata blocks attached to it.
struct HeifPrimaryImage {
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    std::vector<unsigned char> Exif; // from the TIFF header on; empty without an EXIF block
    std::string Xmp;
};

// Nothing when libheif finds no readable primary image (a truncated file among them).
std::optional<HeifPrimaryImage> readHeifPrimaryImage(int fileDescriptor);

} // namespace lw
