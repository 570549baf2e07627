#pragma once

#include <optional>

#include "details/media/picture_facts.h"

namespace lw {

// The facts of one picture, by its content: exiv2 recognises the format and reads its EXIF
// and XMP (WebP, PNG, JPEG, TIFF, the camera raw formats, HEIF and AVIF); libheif gives the
// size of a HEIF or AVIF picture's primary image, libjxl that of a JPEG XL picture and its
// EXIF and XMP boxes; an SVG drawing's size is read from its
// root element. Nothing for a file that is no picture these
// libraries read, a truncated one included.
std::optional<PictureFacts> readPictureFacts(int fileDescriptor);

// Silences exiv2's warnings and turns on its HEIF, AVIF and CR3 reader, which exiv2 0.27
// leaves off until asked.
void preparePictureLibraries();

} // namespace lw
