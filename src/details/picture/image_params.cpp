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
constexpr HeaderReader kSignedFormats[] = {ReadJpegHeader, ReadPngHeader, ReadTiffHeader, ReadGifHeader,
    ReadBmpHeader, ReadWmfHeader, ReadEmfHeader};

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

HeaderReader ReaderForExtension(std::string_view extension)
{
    const std::string upper = UpperCase(extension);
    if (upper == ".ICO")
        return ReadIcoHeader;
    if (upper == ".TGA")
        return ReadTgaHeader;
    if (upper == ".PCX")
        return ReadPcxHeader;
    return nullptr;
}

std::optional<ImageHeader> ReadAnyHeader(const ByteSource& source, std::string_view extension)
{
    for (HeaderReader reader : kSignedFormats)
        if (std::optional<ImageHeader> header = reader(source))
            return header;
    if (HeaderReader reader = ReaderForExtension(extension))
        return reader(source);
    return std::nullopt;
}

std::string_view ExtensionOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    return path.substr(dot);
}

void MakeTexts(ImageParams& params, const LocaleInfo& locale)
{
    params.DimText = FormatDimText(params.Width, params.Height);
    params.DpiText = FormatDpiText(params.DpiX);
    if (!params.HasExif)
        return;
    params.ExifDateText = FormatExifDateText(params.DateTimeOriginal, locale);
    params.ApertureText = FormatGeneralNumber(params.FNumber, locale.decimalSeparator);
    params.ShutterText = FormatShutterText(params.ExposureTime, locale.decimalSeparator);
}

} // namespace

ImageParams readImageParams(const ByteSource& source, std::string_view extension, const LocaleInfo& locale)
{
    ImageParams params;
    const std::optional<ImageHeader> header = ReadAnyHeader(source, extension);
    constexpr std::uint64_t kLargest = std::numeric_limits<std::int32_t>::max();
    if (header && header->width <= kLargest && header->height <= kLargest) {
        params.Width = static_cast<std::int32_t>(header->width);
        params.Height = static_cast<std::int32_t>(header->height);
        params.DpiX = header->dpiX;
        params.HasExif = header->exif.present;
        params.DateTimeOriginal = header->exif.dateTimeOriginal;
        params.FNumber = header->exif.fNumber;
        params.ExposureTime = header->exif.exposureTime;
    }
    MakeTexts(params, locale);
    return params;
}

ImageParams readImageParams(const std::string& path, const LocaleInfo& locale)
{
    // A path that does not open as a regular file reads as no bytes at all: the empty result.
    const RegularFile file(path);
    return readImageParams(file, ExtensionOf(path), locale);
}

} // namespace lw
