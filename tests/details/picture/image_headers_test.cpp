// Hand-made headers for the cases that the fixture tools do not write.
#include <gtest/gtest.h>

#include <string>

#include "details/picture/image_params.h"
#include "image_bytes.h"

namespace {

using lw::test::ImageBytes;

const unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// The chunk CRC is written as zero, so the cases that expect a size also rely on the reader not
// checking it.
ImageBytes pngBytes(std::uint32_t width, std::uint32_t height)
{
    ImageBytes b(false);
    for (unsigned char c : kPngSignature)
        b.u8(c);
    // The length 13 covers the two sizes, depth 8, colour type 2 and three zero bytes: 4 + 4 + 1 +
    // 1 + 3. With signature, length, name and CRC the result has 33 bytes, the size that
    // icoWithPngEntry states.
    b.u32(13).text("IHDR").u32(width).u32(height).u8(8).u8(2).zeros(3).u32(0);
    return b;
}

ImageBytes pngWithPhys(std::uint32_t perUnit, unsigned unit)
{
    ImageBytes b = pngBytes(4, 3);
    // Nine bytes hold two densities and the unit. Unit 1 counts per metre, so 3779 x 0.0254 gives
    // 96 dpi; unit 0 states only a ratio and leaves the default of 72.
    b.u32(9).text("pHYs").u32(perUnit).u32(perUnit).u8(unit).u32(0);
    b.u32(0).text("IEND").u32(0);
    return b;
}

// Negative sizes keep their bit pattern when passed on as unsigned, so -30 is stored as a negative
// height. `headerSize` changes only the stated number: the 40 header bytes are written whatever it
// says.
ImageBytes bmpBytes(std::int32_t width, std::int32_t height, std::uint32_t headerSize = 40, std::int32_t perMetre = 2835)
{
    ImageBytes b;
    b.text("BM").u32(0).u32(0).u32(54).u32(headerSize).u32(width).u32(height).u16(1).u16(24).u32(0).u32(0);
    b.u32(perMetre).u32(perMetre).u32(0).u32(0);
    return b;
}

// `declared` is separate from the entries written, so a case can state two and hold one. Each
// offset points just past the directory, 6 bytes plus 16 per entry, where no image data follows.
ImageBytes icoBytes(std::initializer_list<std::pair<unsigned, unsigned>> sizes, std::uint16_t declared)
{
    ImageBytes b;
    b.u16(0).u16(1).u16(declared);
    for (auto [w, h] : sizes)
        b.u8(w).u8(h).u8(0).u8(0).u16(1).u16(32).u32(40).u32(6 + 16 * static_cast<unsigned>(sizes.size()));
    return b;
}

ImageBytes icoWithPngEntry()
{
    ImageBytes b;
    // The size bytes of 0 can mean 256 at most, so 512x384 has to come from the PNG itself, which
    // starts at 22 = 6 + 16.
    b.u16(0).u16(1).u16(1).u8(0).u8(0).u8(0).u8(0).u16(1).u16(32).u32(33).u32(22);
    return b.bytes(pngBytes(512, 384).data());
}

// The bounds include their last pixel: right 99 gives a width of 100, and -1 gives 0. The
// resolution is pixels over device millimetres: 1920 / 508 x 25.4 = 96.
ImageBytes emfBytes(std::int32_t right, std::int32_t bottom, std::int32_t devicePixels, std::int32_t deviceMm)
{
    ImageBytes b;
    b.u32(1).u32(108).u32(0).u32(0).u32(right).u32(bottom);  // record, size, bounds
    b.u32(0).u32(0).u32(5000).u32(5000).u32(0x464D4520);     // frame, signature
    b.at(72).u32(devicePixels).u32(devicePixels).u32(deviceMm).u32(deviceMm);
    return b;
}

// The expected size is the box in inches at 72 dots each: 1440 / 1440 x 72 = 72 wide, 720 / 1440 x
// 72 = 36 high. The checksum stays zero.
ImageBytes wmfBytes(std::int16_t left, std::int16_t right, std::uint16_t unitsPerInch)
{
    ImageBytes b;
    b.u32(0x9AC6CDD7).u16(0).u16(left).u16(0).u16(right).u16(720).u16(unitsPerInch).u32(0).u16(0);
    return b;
}

ImageBytes pcxBytes(unsigned xMin, unsigned xMax, unsigned dpi)
{
    ImageBytes b;
    // Both window edges belong to the picture: 49 - 10 + 1 = 40 columns and 19 - 0 + 1 = 20 rows.
    b.u8(0x0A).u8(5).u8(1).u8(8).u16(xMin).u16(0).u16(xMax).u16(19).u16(dpi).u16(dpi);
    return b.at(128);
}

ImageBytes tgaBytes(unsigned imageType)
{
    ImageBytes b;
    b.u8(0).u8(0).u8(imageType).zeros(5).u16(0).u16(0).u16(40).u16(30).u8(24).u8(0);
    return b;
}

ImageBytes jfifBytes(unsigned units, unsigned density)
{
    ImageBytes b(false);
    b.u8(0xFF).u8(0xD8).u8(0xFF).u8(0xE0).u16(16).text("JFIF").u8(0).u16(0x0101).u8(units).u16(density).u16(density);
    b.u8(0).u8(0);
    // The frame header stores the height before the width, so 30 then 40 reads as 40x30.
    b.u8(0xFF).u8(0xC0).u16(17).u8(8).u16(30).u16(40).u8(3).zeros(9).u8(0xFF).u8(0xD9);
    return b;
}

struct HeaderCase {
    const char* name;
    ImageBytes bytes;
    const char* extension;
    const char* dimText;
    const char* dpiText;
};

TEST(ImageHeaders, HandMadeHeaders)
{
    // A refused header gives "0x0" with a dpi of "0". The empty EMF differs: its header is read,
    // so it has no size but keeps its 96 dpi.
    const HeaderCase cases[] = {
        {"BMP stored top-down", bmpBytes(40, -30), ".bmp", "40x30", "72"},
        {"BMP with a negative width", bmpBytes(-40, 30), ".bmp", "0x0", "0"},
        {"BMP header size unknown", bmpBytes(40, 30, 8), ".bmp", "0x0", "0"},
        {"BMP without resolution", bmpBytes(40, 30, 40, 0), ".bmp", "40x30", "72"},
        {"ICO largest entry, 0 meaning 256", icoBytes({{16, 16}, {0, 0}, {48, 48}}, 3), ".ico", "256x256", "72"},
        {"ICO with a PNG entry larger than 256", icoWithPngEntry(), ".ICO", "512x384", "72"},
        {"ICO without entries", icoBytes({}, 0), ".ico", "0x0", "0"},
        {"ICO directory cut short", icoBytes({{16, 16}}, 2), ".ico", "0x0", "0"},
        {"EMF of an empty picture", emfBytes(-1, -1, 1920, 508), ".emf", "0x0", "96"},
        {"EMF with no device size", emfBytes(99, 49, 0, 0), ".emf", "100x50", "72"},
        {"WMF box drawn right to left", wmfBytes(1440, 0, 1440), ".wmf", "72x36", "72"},
        {"WMF without units per inch", wmfBytes(0, 1440, 0), ".wmf", "0x0", "0"},
        {"PCX window not at the origin", pcxBytes(10, 49, 0), ".pcx", "40x20", "72"},
        {"PCX window reversed", pcxBytes(49, 10, 300), ".pcx", "0x0", "0"},
        {"TGA of an unknown image type", tgaBytes(7), ".tga", "0x0", "0"},
        {"TGA run-length true colour", tgaBytes(10), ".tga", "40x30", "72"},
        {"PNG density per metre", pngWithPhys(3779, 1), ".png", "4x3", "96"},
        {"PNG aspect ratio only", pngWithPhys(1, 0), ".png", "4x3", "72"},
        {"PNG wider than PNG allows", pngBytes(0x80000000u, 1), ".png", "0x0", "0"},
        {"JPEG density per centimetre", jfifBytes(2, 28), ".jpg", "40x30", "71"},
        {"JPEG aspect ratio only", jfifBytes(0, 1), ".jpg", "40x30", "72"},
        {"JPEG stating 1 dot per inch", jfifBytes(1, 1), ".jpg", "40x30", "300"},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const lw::MemorySource source(c.bytes.data().data(), c.bytes.size());
        const lw::ImageParams params = lw::readImageParams(source, c.extension, lw::LocaleInfo{});
        EXPECT_EQ(params.DimText, c.dimText);
        EXPECT_EQ(params.DpiText, c.dpiText);
        EXPECT_FALSE(params.HasExif);
    }
}

} // namespace
