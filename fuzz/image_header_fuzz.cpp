// Every picture header reader. The first byte picks the extension handed along with the rest,
// so that the readers chosen by extension alone (ICO, TGA, PCX) are reached as well.
#include <cstddef>
#include <cstdint>

#include "details/picture/image_params.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const char* const kExtensions[] = {".jpg", ".tif", ".png", ".gif", ".bmp", ".wmf", ".emf", ".tga",
                                              ".ico", ".pcx", ""};
    if (size == 0)
        return 0;
    const char* extension = kExtensions[data[0] % (sizeof kExtensions / sizeof *kExtensions)];
    const lw::MemorySource source(data + 1, size - 1);
    static const lw::LocaleInfo locale;
    const lw::ImageParams params = lw::readImageParams(source, extension, locale);
    // Touch every text so that a bad one is seen here rather than in a listing.
    volatile std::size_t sink = params.DimText.size() + params.DpiText.size() + params.ApertureText.size()
        + params.ExifDateText.value_or("").size() + params.ShutterText.value_or("").size();
    (void)sink;
    return 0;
}
