#include <cstring>

#include "details/binary_fields.h"
#include "details/picture/image_headers.h"

namespace lw {
namespace {

constexpr unsigned char kMarkerPrefix = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kApp0 = 0xE0;
constexpr unsigned char kApp1 = 0xE1;

// Real files have a few dozen segments before the first scan (split ICC profiles included);
// the bound keeps a file made of nothing but tiny segments or fill bytes from costing time.
constexpr int kMaxSteps = 4096;

bool isStartOfFrame(unsigned char marker)
{
    // C0 to CF are frame headers except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool hasNoLength(unsigned char marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// JFIF density: units 1 is per inch, 2 per centimetre, 0 only an aspect ratio.
std::optional<std::int32_t> jfifDensityDpi(const unsigned char* body)
{
    const double density = readU16BE(body + 8);
    switch (body[7]) {
    case 1: return dotsPerInch(density, ResolutionUnit::Inch);
    case 2: return dotsPerInch(density, ResolutionUnit::Centimetre);
    default: return std::nullopt;
    }
}

} // namespace

std::optional<ImageHeader> readJpegHeader(const ByteSource& source)
{
    unsigned char start[3];
    if (!readExactly(source, 0, start, sizeof start) || start[0] != kMarkerPrefix || start[1] != kStartOfImage
        || start[2] != kMarkerPrefix)
        return std::nullopt;

    std::optional<ImageHeader> frame;
    std::optional<std::int32_t> jfifDpi;
    std::optional<EmbeddedExif> exif;
    bool jfifSeen = false;

    std::uint64_t position = 2;
    for (int step = 0; step < kMaxSteps; ++step) {
        unsigned char marker[4];
        if (!readExactly(source, position, marker, 2) || marker[0] != kMarkerPrefix)
            break;
        if (marker[1] == kMarkerPrefix) {  // a fill byte before the marker
            ++position;
            continue;
        }
        if (marker[1] == kEndOfImage || marker[1] == kStartOfScan)
            break;
        if (hasNoLength(marker[1])) {
            position += 2;
            continue;
        }
        if (!readExactly(source, position + 2, marker + 2, 2))
            break;
        const std::uint16_t length = readU16BE(marker + 2);
        if (length < 2)
            break;
        const std::uint64_t body = position + 4;
        const std::uint64_t bodyLength = length - 2u;

        if (isStartOfFrame(marker[1]) && !frame) {
            unsigned char sof[5];
            if (bodyLength < sizeof sof || !readExactly(source, body, sof, sizeof sof))
                break;
            frame = ImageHeader{};
            frame->height = readU16BE(sof + 1);
            frame->width = readU16BE(sof + 3);
        } else if (marker[1] == kApp0 && !jfifSeen) {
            unsigned char jfif[12];
            if (bodyLength >= sizeof jfif && readExactly(source, body, jfif, sizeof jfif)
                && std::memcmp(jfif, "JFIF\0", 5) == 0) {
                jfifSeen = true;
                jfifDpi = jfifDensityDpi(jfif);
            }
        } else if (marker[1] == kApp1 && !exif) {
            unsigned char name[6];
            if (bodyLength > sizeof name && readExactly(source, body, name, sizeof name)
                && std::memcmp(name, "Exif\0", 5) == 0
                && source.size() >= body + bodyLength)
                exif = readEmbeddedExif(source, body + sizeof name, bodyLength - sizeof name);
        }
        position = body + bodyLength;
    }
    if (!frame)
        return std::nullopt;
    if (exif)
        frame->exif = exif->values;
    // JFIF's own density first: it describes the picture data; the EXIF copy in IFD0 speaks
    // for files that carry no JFIF segment, as camera files usually do.
    if (jfifDpi)
        frame->dpiX = *jfifDpi;
    else if (exif && exif->dpi)
        frame->dpiX = *exif->dpi;
    return frame;
}

} // namespace lw
