#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "details/media/picture_facts.h"
#include "listing/detail_line.h"
#include "platform/byte_source.h"
#include "details/picture/image_params.h"
#include "platform/locale_info.h"

namespace lw {

// Whether a file of this upper-cased extension is handed to the details worker as a picture
// when every format is asked for: HEIF, AVIF, WebP, JPEG XL, SVG and the camera raw formats,
// and none at all. The worker goes by the content; other extensions are not tried, as opening every file
// of a listing would cost more than its walk.
bool mayHoldPicture(const std::string& extension);

// The Image Info line of a file the worker read as `facts`, in the form of every image line.
// Content of a format the listing reads itself (a PNG named .webp) is read by that reader, so
// it shows what it would under its own name. Nothing when the worker found no picture, or
// the listing's reader finds none in content the worker called one of its formats.
std::optional<DetailLine> libraryImageLine(const ByteSource& file, std::string_view longName,
                                           const std::optional<PictureFacts>& facts, const LocaleInfo& locale);

// The EXIF part of a picture the listing's own reader found no EXIF in, from what the worker
// read (XMP in a PNG); `image` is left as it was when the worker found no photo facts either.
void takeLibraryExif(ImageParams& image, const PictureFacts& facts, const LocaleInfo& locale);

} // namespace lw
