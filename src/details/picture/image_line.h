#pragma once

#include "details/picture/image_params.h"
#include "listing/detail_line.h"

namespace lw {

// The Image Info line of a picture's facts: "Size: 1600x1200; DPI: 72", then the date and the
// exposure where the picture has EXIF data and they can be made.
DetailLine imageDetailLine(const ImageParams& image);

} // namespace lw
