/*
 * Turns a picture file into its facts and display texts. The path overload opens the file and
 * passes it on with its extension to the source overload, which tries the header readers in turn
 * and copies the first header found into the params. The texts are made last because they are
 * built from those copied numbers.
 */
#include "details/picture/image_params.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "details/picture/exif_date_text.h"
#include "details/picture/image_headers.h"
#include "details/picture/image_texts.h"
#include "platform/regular_file.h"

namespace lw {
namespace {

using HeaderReader = std::optional<ImageHeader> (*)(const ByteSource&);

// Every reader here first checks its own signature, so trying them in turn costs a few bytes
// of reading each, and the content wins over a misleading extension.
constexpr HeaderReader kSignedFormats[] = {readJpegHeader, readPngHeader, readTiffHeader, readGifHeader,
    readBmpHeader, readWmfHeader, readEmfHeader};

std::string upperCase(std::string_view text)
{
    std::string upper(text);
    // std::toupper takes only unsigned char values and EOF, so bytes above 127 must not arrive as
    // negative chars.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

HeaderReader readerForExtension(std::string_view extension)
{
    const std::string upper = upperCase(extension);
    if (upper == ".ICO")
        return readIcoHeader;
    if (upper == ".TGA")
        return readTgaHeader;
    if (upper == ".PCX")
        return readPcxHeader;
    return nullptr;
}

// The first reader to return a header ends the search, so readable PNG data named .ico never
// reaches the ICO reader.
std::optional<ImageHeader> readAnyHeader(const ByteSource& source, std::string_view extension)
{
    for (HeaderReader reader : kSignedFormats)
        if (std::optional<ImageHeader> header = reader(source))
            return header;
    if (HeaderReader reader = readerForExtension(extension))
        return reader(source);
    return std::nullopt;
}

std::string_view extensionOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory: "/a.b/photo" has no extension,
    // "/a.b/photo.ico" gives ".ico".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    return path.substr(dot);
}

} // namespace

void makeImageTexts(ImageParams& params, const LocaleInfo& locale)
{
    params.DimText = formatDimText(params.Width, params.Height);
    params.DpiText = formatDpiText(params.DpiX);
    // Returning here leaves the three EXIF texts as they were, so reused params keep older ones.
    if (!params.HasExif)
        return;
    params.ExifDateText = formatExifDateText(params.DateTimeOriginal, locale);
    params.ApertureText = formatGeneralNumber(params.FNumber, locale.decimalSeparator);
    params.ShutterText = formatShutterText(params.ExposureTime, locale.decimalSeparator);
}

ImageParams readImageParams(const ByteSource& source, std::string_view extension, const LocaleInfo& locale)
{
    ImageParams params;
    const std::optional<ImageHeader> header = readAnyHeader(source, extension);
    constexpr std::uint64_t kLargest = std::numeric_limits<std::int32_t>::max();
    // A header with either side above 2147483647 is dropped whole, resolution and EXIF included: a
    // TIFF stating a width of 3000000000 gives the same result as an unreadable file.
    if (header && header->width <= kLargest && header->height <= kLargest) {
        params.Width = static_cast<std::int32_t>(header->width);
        params.Height = static_cast<std::int32_t>(header->height);
        params.DpiX = header->dpiX;
        params.HasExif = header->exif.present;
        params.DateTimeOriginal = header->exif.dateTimeOriginal;
        params.FNumber = header->exif.fNumber;
        params.ExposureTime = header->exif.exposureTime;
    }
    makeImageTexts(params, locale);
    return params;
}

ImageParams readImageParams(const std::string& path, const LocaleInfo& locale)
{
    // A path that does not open as a regular file reads as no bytes at all: the empty result.
    const RegularFile file(path);
    // The extension is a view into path, which outlives this call.
    return readImageParams(file, extensionOf(path), locale);
}

} // namespace lw
