// The TIFF structure and EXIF reader on their own: the input is a TIFF structure, as a TIFF
// file or the body of a JPEG APP1 segment holds it. Both the whole-file reader and the embedded
// reader run, and the date text is made in two locales.
#include <cstddef>
#include <cstdint>

#include "details/picture/exif_date_text.h"
#include "details/picture/exif_values.h"
#include "details/picture/image_headers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const lw::MemorySource source(data, size);
    static const lw::LocaleInfo us;
    static const lw::LocaleInfo zoneFirst{.shortDatePattern = "yyyy/M/d", .longTimePattern = "t HH:mm:ss"};

    if (const auto header = lw::readTiffHeader(source))
        (void)lw::formatExifDateText(header->exif.dateTimeOriginal, us);
    // An embedded structure that starts a few bytes in, so window offsets other than 0 are used.
    const std::uint64_t skip = size > 0 ? data[0] % 8 : 0;
    const lw::EmbeddedExif embedded = lw::readEmbeddedExif(source, skip, size - skip);
    (void)lw::formatExifDateText(embedded.values.dateTimeOriginal, zoneFirst);
    return 0;
}
