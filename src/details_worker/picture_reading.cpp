#include "picture_reading.h"

#include <array>
#include <cmath>
#include <string>

// exiv2 0.27 hands its images out in std::auto_ptr, which C++17 deprecates.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/bmffimage.hpp>
#include <exiv2/exiv2.hpp>
#include <exiv2/webpimage.hpp>

#include "details/picture/image_resolution.h"
#include "heif_reading.h"
#include "jxl_reading.h"
#include "svg_reading.h"

namespace lw {
namespace {

// The picture formats asked of exiv2. Its video readers and the formats the listing's own
// readers cover without a library (GIF, BMP) are left out; so are EPS and PSD, which are no
// photographs' containers.
constexpr std::array kPictureTypes = {Exiv2::ImageType::jpeg, Exiv2::ImageType::tiff,  Exiv2::ImageType::png,
                                      Exiv2::ImageType::webp, Exiv2::ImageType::bmff,  Exiv2::ImageType::cr2,
                                      Exiv2::ImageType::crw,  Exiv2::ImageType::orf,   Exiv2::ImageType::rw2,
                                      Exiv2::ImageType::raf,  Exiv2::ImageType::mrw};

bool isPictureType(int type)
{
    for (const int known : kPictureTypes) {
        if (known == type)
            return true;
    }
    return false;
}

const Exiv2::Exifdatum* exifValue(const Exiv2::ExifData& exif, const char* key)
{
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    return found == exif.end() || found->count() == 0 ? nullptr : &*found;
}

const Exiv2::Xmpdatum* xmpValue(const Exiv2::XmpData& xmp, const char* key)
{
    const auto found = xmp.findKey(Exiv2::XmpKey(key));
    return found == xmp.end() || found->count() == 0 ? nullptr : &*found;
}

// Rationals are divided here in double: exiv2's own toFloat goes through float, which would
// turn an f-number of 5.6 into 5.59999990463.
double quotient(const Exiv2::Metadatum* datum)
{
    if (!datum)
        return 0;
    const Exiv2::Rational value = datum->toRational(0);
    if (value.second == 0)
        return 0;
    return static_cast<double>(value.first) / static_cast<double>(value.second);
}

std::int64_t whole(const Exiv2::Metadatum* datum)
{
    return datum ? static_cast<std::int64_t>(datum->toLong(0)) : 0;
}

// An ASCII tag's text without the padding writers leave after it.
std::string trimmedText(const Exiv2::Metadatum* datum)
{
    if (!datum)
        return {};
    std::string text = datum->toString();
    while (!text.empty() && (text.back() == '\0' || text.back() == ' '))
        text.pop_back();
    return text;
}

// XMP writes dates as ISO 8601 ("2019-03-04T05:06:07", often with a fraction or a zone); the
// line reads EXIF's "2019:03:04 05:06:07". A date without a time stands for its midnight.
std::string exifFormDate(std::string text)
{
    if (text.size() == 10)
        text += "T00:00:00";
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T')
        return text;
    text.resize(19);
    text[4] = ':';
    text[7] = ':';
    text[10] = ' ';
    return text;
}

ResolutionUnit unitOf(std::int64_t code)
{
    // TIFF: 1 no unit, 2 inch (also when the tag is missing), 3 centimetre.
    return code == 1 ? ResolutionUnit::None : code == 3 ? ResolutionUnit::Centimetre : ResolutionUnit::Inch;
}

std::int64_t statedDpi(const Exiv2::Metadatum* resolution, const Exiv2::Metadatum* unit)
{
    if (!resolution)
        return 0;
    return dotsPerInch(quotient(resolution), unitOf(unit ? whole(unit) : 2)).value_or(0);
}

// `tiffBuilt`: the file is itself a TIFF structure (TIFF, the TIFF-based raw formats), whose
// IFD0 describes the file, so that only its EXIF IFD tells of a photograph.
void readPhotoFacts(const Exiv2::ExifData& exif, const Exiv2::XmpData& xmp, bool tiffBuilt, PictureFacts& facts)
{
    bool hasExif = false;
    for (const Exiv2::Exifdatum& datum : exif) {
        if (!tiffBuilt || datum.groupName() == "Photo") {
            hasExif = true;
            break;
        }
    }
    const Exiv2::Metadatum* taken = exifValue(exif, "Exif.Photo.DateTimeOriginal");
    const Exiv2::Metadatum* fNumber = exifValue(exif, "Exif.Photo.FNumber");
    const Exiv2::Metadatum* exposure = exifValue(exif, "Exif.Photo.ExposureTime");
    if (!hasExif) {
        // A file with XMP alone: the same facts under XMP's names.
        const Exiv2::Metadatum* xmpTaken = xmpValue(xmp, "Xmp.exif.DateTimeOriginal");
        fNumber = xmpValue(xmp, "Xmp.exif.FNumber");
        exposure = xmpValue(xmp, "Xmp.exif.ExposureTime");
        hasExif = xmpTaken || fNumber || exposure;
        if (xmpTaken)
            facts.DateTimeOriginal = exifFormDate(xmpTaken->toString());
    } else if (taken) {
        facts.DateTimeOriginal = trimmedText(taken);
    }
    facts.HasExif = hasExif;
    facts.FNumber = quotient(fNumber);
    facts.ExposureTime = quotient(exposure);

    const auto either = [&](const char* exifKey, const char* xmpKey) -> const Exiv2::Metadatum* {
        if (const Exiv2::Metadatum* found = exifValue(exif, exifKey))
            return found;
        return xmpValue(xmp, xmpKey);
    };
    facts.Orientation = whole(either("Exif.Image.Orientation", "Xmp.tiff.Orientation"));
    facts.Make = trimmedText(either("Exif.Image.Make", "Xmp.tiff.Make"));
    facts.Model = trimmedText(either("Exif.Image.Model", "Xmp.tiff.Model"));
    facts.Dpi = statedDpi(either("Exif.Image.XResolution", "Xmp.tiff.XResolution"),
                          either("Exif.Image.ResolutionUnit", "Xmp.tiff.ResolutionUnit"));
}

// exiv2 gives an RW2's size as its sensor's, masked borders and all; the picture is what lies
// inside the borders (exiv2 names the bottom and right ones ImageHeight and ImageWidth).
void takeRw2PictureSize(const Exiv2::ExifData& exif, PictureFacts& facts)
{
    const std::int64_t top = whole(exifValue(exif, "Exif.PanasonicRaw.SensorTopBorder"));
    const std::int64_t left = whole(exifValue(exif, "Exif.PanasonicRaw.SensorLeftBorder"));
    const std::int64_t bottom = whole(exifValue(exif, "Exif.PanasonicRaw.ImageHeight"));
    const std::int64_t right = whole(exifValue(exif, "Exif.PanasonicRaw.ImageWidth"));
    if (right > left && bottom > top) {
        facts.Width = right - left;
        facts.Height = bottom - top;
    }
}

std::optional<PictureFacts> readWithExiv2(int fileDescriptor)
{
    // The file as the listing opened it, not its name again: /proc gives exiv2 a path to it.
    Exiv2::BasicIo::AutoPtr io(new Exiv2::FileIo("/proc/self/fd/" + std::to_string(fileDescriptor)));
    if (io->open() != 0)
        return std::nullopt;
    const int type = Exiv2::ImageFactory::getType(*io);
    io->close();
    if (!isPictureType(type))
        return std::nullopt;
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(io);
    if (!image.get())
        return std::nullopt;
    image->readMetadata();
    PictureFacts facts;
    facts.Format = image->mimeType();
    facts.Width = image->pixelWidth();
    facts.Height = image->pixelHeight();
    const bool canonCr3 = type == Exiv2::ImageType::bmff && facts.Format == "image/x-canon-cr3";
    if (type == Exiv2::ImageType::rw2)
        takeRw2PictureSize(image->exifData(), facts);
    if (type == Exiv2::ImageType::bmff && !canonCr3) {
        // exiv2 takes the size of whichever image it met last (a tile, a thumbnail); libheif
        // knows the primary one, and a file it cannot read is no picture.
        const std::optional<HeifPrimaryImage> primary = readHeifPrimaryImage(fileDescriptor);
        if (!primary)
            return std::nullopt;
        facts.Width = primary->Width;
        facts.Height = primary->Height;
        // exiv2 0.27 misses EXIF items that libheif finds; their blocks are exiv2's to decode.
        if (image->exifData().empty() && !primary->Exif.empty())
            Exiv2::ExifParser::decode(image->exifData(), primary->Exif.data(),
                                      static_cast<std::uint32_t>(primary->Exif.size()));
        if (image->xmpData().empty() && !primary->Xmp.empty())
            Exiv2::XmpParser::decode(image->xmpData(), primary->Xmp);
    }
    // A CR3 keeps a TIFF raw's IFDs in boxes of its own: its IFD0 too describes the raw file.
    const bool tiffBuilt = canonCr3
        || (type != Exiv2::ImageType::webp && type != Exiv2::ImageType::png && type != Exiv2::ImageType::bmff
            && type != Exiv2::ImageType::jpeg);
    readPhotoFacts(image->exifData(), image->xmpData(), tiffBuilt, facts);
    const Exiv2::ExifData& exif = image->exifData();
    if (facts.Width <= 0 || facts.Height <= 0) {
        // Raw formats keep the picture's size in the EXIF IFD where the structure holds only
        // previews.
        facts.Width = whole(exifValue(exif, "Exif.Photo.PixelXDimension"));
        facts.Height = whole(exifValue(exif, "Exif.Photo.PixelYDimension"));
    }
    if (canonCr3 && (facts.Width <= 0 || facts.Height <= 0)) {
        // A CR3's IFD0 is the raw picture's own, never a preview's.
        facts.Width = whole(exifValue(exif, "Exif.Image.ImageWidth"));
        facts.Height = whole(exifValue(exif, "Exif.Image.ImageLength"));
    }
    if (facts.Width <= 0 || facts.Height <= 0)
        return std::nullopt;
    return facts;
}

std::optional<PictureFacts> readJxl(int fileDescriptor)
{
    const std::optional<JxlContent> content = readJxlContent(fileDescriptor);
    if (!content)
        return std::nullopt;
    PictureFacts facts;
    facts.Format = "image/jxl";
    facts.Width = content->Width;
    facts.Height = content->Height;
    Exiv2::ExifData exif;
    Exiv2::XmpData xmp;
    if (!content->Exif.empty())
        Exiv2::ExifParser::decode(exif, content->Exif.data(), static_cast<std::uint32_t>(content->Exif.size()));
    if (!content->Xmp.empty())
        Exiv2::XmpParser::decode(xmp, content->Xmp);
    readPhotoFacts(exif, xmp, false, facts);
    return facts;
}

} // namespace

std::optional<PictureFacts> readPictureFacts(int fileDescriptor)
{
    try {
        // A JPEG XL container is also an ISO box file, which exiv2 0.27 takes for HEIF.
        if (std::optional<PictureFacts> facts = readJxl(fileDescriptor))
            return facts;
        if (std::optional<PictureFacts> facts = readWithExiv2(fileDescriptor))
            return facts;
        return readSvgFacts(fileDescriptor);
    } catch (...) {
        // exiv2 throws on a damaged or truncated file: no picture it can read.
        return std::nullopt;
    }
}

void preparePictureLibraries()
{
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::enableBMFF(true);
    Exiv2::XmpParser::initialize();
}

} // namespace lw
#pragma GCC diagnostic pop
