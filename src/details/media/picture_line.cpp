/*
 * Chooses which files to ask about as pictures and turns the worker's facts into an image line.
 * The content format, together with the extension, decides the source: either the listing's own
 * reader fills the image and the worker only supplements its EXIF, or the worker's facts fill it
 * alone. Both ways meet in one ImageParams, from which the line is made, and the camera values are
 * added last.
 */
#include "details/media/picture_line.h"

#include <algorithm>
#include <array>
#include <limits>

#include "details/picture/image_line.h"
#include "details/picture/image_resolution.h"

namespace lw {
namespace {

// Whole entries: none of these occurs in the list of the pictures the listing reads itself.
constexpr std::array<std::string_view, 16> kPictureExtensions = {
    ".WEBP", ".HEIC", ".HEIF", ".HIF", ".AVIF", ".JXL", ".SVG",
    // camera raw
    ".CR2", ".CR3", ".NEF", ".NRW", ".ARW", ".DNG", ".ORF", ".RW2", ".RAF"};

// Under these names TIFF content is described from the worker's facts, not by the listing's TIFF
// reader.
constexpr std::array<std::string_view, 6> kRawExtensions = {".CR2", ".NEF", ".NRW", ".ARW", ".DNG", ".RAF"};

// Takes the part from the last dot on, dot included: "a.b.cr2" gives ".CR2", and a name without a
// dot gives an empty text. Only a to z are changed, so the bytes of other UTF-8 letters stay
// intact whatever the locale.
std::string upperExtensionOf(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    std::string extension(dot == std::string_view::npos ? std::string_view() : name.substr(dot));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return extension;
}

// Content the listing's own readers know. A TIFF under a raw name is the camera's raw file,
// which the TIFF reader would take by its first preview: exiv2 knows which image is the photo.
bool readByTheListing(const PictureFacts& facts, const std::string& extension)
{
    // For these two formats the extension does not matter; for TIFF it decides.
    if (facts.Format == "image/jpeg" || facts.Format == "image/png")
        return true;
    return facts.Format == "image/tiff"
        && std::find(kRawExtensions.begin(), kRawExtensions.end(), extension) == kRawExtensions.end();
}

// Extends Values only; the visible text of the line stays as imageDetailLine made it.
void addCameraValues(DetailLine& line, const PictureFacts& facts)
{
    line.Values.push_back(DetailValue::text("format", facts.Format));
    line.Values.push_back(DetailValue::whole("orientation", facts.Orientation));
    line.Values.push_back(DetailValue::text("make", facts.Make));
    line.Values.push_back(DetailValue::text("model", facts.Model));
}

} // namespace

bool mayHoldPicture(const std::string& extension)
{
    return extension.empty()
        || std::find(kPictureExtensions.begin(), kPictureExtensions.end(), extension) != kPictureExtensions.end();
}

void takeLibraryExif(ImageParams& image, const PictureFacts& facts, const LocaleInfo& locale)
{
    // EXIF the listing's reader found itself takes precedence and is not mixed with the worker's.
    if (image.HasExif || !facts.HasExif)
        return;
    image.HasExif = true;
    image.DateTimeOriginal = facts.DateTimeOriginal;
    image.FNumber = facts.FNumber;
    image.ExposureTime = facts.ExposureTime;
    // Has to follow the assignments, as it works from the fields just set.
    makeImageTexts(image, locale);
}

std::optional<DetailLine> libraryImageLine(const ByteSource& file, std::string_view longName,
                                           const std::optional<PictureFacts>& facts, const LocaleInfo& locale)
{
    if (!facts)
        return std::nullopt;
    const std::string extension = upperExtensionOf(longName);
    ImageParams image;
    if (readByTheListing(*facts, extension)) {
        image = readImageParams(file, extension, locale);
        // Only both sides being 0 counts as no picture found.
        if (image.Width == 0 && image.Height == 0)
            return std::nullopt;
        takeLibraryExif(image, *facts, locale);
    } else {
        constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
        // ImageParams holds 32-bit sizes. A width of 3000000000 exceeds 2147483647 and would come
        // out of the cast as a different number, so no line is given.
        if (facts->Width > kLargest || facts->Height > kLargest)
            return std::nullopt;
        image.Width = static_cast<std::int32_t>(facts->Width);
        image.Height = static_cast<std::int32_t>(facts->Height);
        // A resolution that is 0, negative or too large does not cost the file its line; it is
        // only marked as unstated.
        image.DpiX = facts->Dpi > 0 && facts->Dpi <= kLargest ? static_cast<std::int32_t>(facts->Dpi) : kUnstatedDpi;
        image.HasExif = facts->HasExif;
        image.DateTimeOriginal = facts->DateTimeOriginal;
        image.FNumber = facts->FNumber;
        image.ExposureTime = facts->ExposureTime;
        makeImageTexts(image, locale);
    }
    DetailLine line = imageDetailLine(image);
    addCameraValues(line, *facts);
    return line;
}

} // namespace lw
