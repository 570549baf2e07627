#include "details/picture/image_params.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string kImageDir = std::string(LW_FIXTURES_DIR) + "/image/";

std::vector<unsigned char> fixtureBytes(const std::string& name)
{
    std::ifstream in(kImageDir + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What exiftool, identify and PIL report for the committed fixtures (tests/fixtures/image/README.md),
// in the form the detail line shows it. A US English locale, the LocaleInfo default.
struct FixtureCase {
    const char* file;
    const char* dimText;
    const char* dpiText;
    bool hasExif;
    std::optional<std::string> exifDateText;
    const char* apertureText;
    std::optional<std::string> shutterText;
};

const FixtureCase kFixtureCases[] = {
    // JFIF density of 118 per centimetre, EXIF written by exiftool.
    {"exif_photo.jpg", "40x30", "300", true, "7/14/2005 6:05:09pm", "5.6", "125"},
    // No JFIF segment: the resolution comes from EXIF IFD0. Midnight shows the date alone.
    {"exif_zero_exposure.jpg", "40x30", "300", true, "7/14/2005", "2.8", std::nullopt},
    {"plain_72dpi.jpg", "40x30", "72", false, std::nullopt, "", std::nullopt},
    {"exif_big_endian.tif", "3x2", "71", true, "2/28/2011 9:15:00am", "4", "60"},
    {"little_endian_300dpi.tif", "3x2", "300", false, std::nullopt, "", std::nullopt},
    {"exif_chunk.png", "3x2", "72", true, "2/29/2020 11:59:59pm", "11", "0.5"},
    {"phys_150dpi.png", "40x30", "150", false, std::nullopt, "", std::nullopt},
    {"logical_screen.gif", "3x2", "72", false, std::nullopt, "", std::nullopt},
    {"info_header_96dpi.bmp", "40x30", "96", false, std::nullopt, "", std::nullopt},
    {"core_header.bmp", "40x30", "72", false, std::nullopt, "", std::nullopt},
    {"largest_entry_second.ico", "40x30", "72", false, std::nullopt, "", std::nullopt},
    {"true_colour.tga", "40x30", "72", false, std::nullopt, "", std::nullopt},
    {"window_150dpi.pcx", "40x30", "150", false, std::nullopt, "", std::nullopt},
    {"box.wmf", "136x64", "72", false, std::nullopt, "", std::nullopt},
    {"box.emf", "181x85", "98", false, std::nullopt, "", std::nullopt},
    // Not pictures: the empty result.
    {"text.jpg", "0x0", "0", false, std::nullopt, "", std::nullopt},
    {"truncated.jpg", "0x0", "0", false, std::nullopt, "", std::nullopt},
    // Found by the fuzzer: an IFD with no room for a single entry (an empty read of nothing).
    {"fuzz_ifd_without_room.tif", "0x0", "0", false, std::nullopt, "", std::nullopt},
};

TEST(ImageParams, FixturesGiveWhatTheToolsReport)
{
    const lw::LocaleInfo us;
    for (const FixtureCase& c : kFixtureCases) {
        SCOPED_TRACE(c.file);
        const lw::ImageParams params = lw::readImageParams(kImageDir + c.file, us);
        EXPECT_EQ(params.DimText, c.dimText);
        EXPECT_EQ(params.DpiText, c.dpiText);
        EXPECT_EQ(params.HasExif, c.hasExif);
        EXPECT_EQ(params.ExifDateText, c.exifDateText);
        EXPECT_EQ(params.ApertureText, c.apertureText);
        EXPECT_EQ(params.ShutterText, c.shutterText);
    }
}

TEST(ImageParams, ExifValuesKeepTheirStoredForm)
{
    const lw::ImageParams photo = lw::readImageParams(kImageDir + "exif_photo.jpg", lw::LocaleInfo{});
    EXPECT_EQ(photo.Width, 40);
    EXPECT_EQ(photo.Height, 30);
    EXPECT_EQ(photo.DpiX, 300);
    EXPECT_EQ(photo.DateTimeOriginal, "2005:07:14 18:05:09");
    EXPECT_DOUBLE_EQ(photo.FNumber, 5.6);
    EXPECT_DOUBLE_EQ(photo.ExposureTime, 0.008);

    const lw::ImageParams zero = lw::readImageParams(kImageDir + "exif_zero_exposure.jpg", lw::LocaleInfo{});
    EXPECT_TRUE(zero.HasExif);
    EXPECT_EQ(zero.ExposureTime, 0.0);
}

TEST(ImageParams, LocaleShapesDateAndNumbers)
{
    const lw::LocaleInfo german{.shortDatePattern = "dd.MM.yy", .longTimePattern = "HH:mm:ss t",
                                .decimalSeparator = ","};
    const lw::ImageParams params = lw::readImageParams(kImageDir + "exif_photo.jpg", german);
    EXPECT_EQ(params.ExifDateText, "14.07.2005 18:05:09");
    EXPECT_EQ(params.ApertureText, "5,6");
}

// Headers only: a file cut anywhere gives either its full size (the header was whole) or the
// empty result, never a half-read one; cut after the header, it still gives its size.
TEST(ImageParams, CutFilesGiveFullSizeOrNothing)
{
    for (const FixtureCase& c : kFixtureCases) {
        if (std::string(c.dimText) == "0x0")
            continue;
        SCOPED_TRACE(c.file);
        const std::vector<unsigned char> bytes = fixtureBytes(c.file);
        const std::string extension = std::string(c.file).substr(std::string(c.file).rfind('.'));
        ASSERT_FALSE(bytes.empty());
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const lw::MemorySource prefix(bytes.data(), length);
            const std::string dim = lw::readImageParams(prefix, extension, lw::LocaleInfo{}).DimText;
            if (dim != c.dimText) {
                ASSERT_EQ(dim, "0x0") << "cut at " << length;
            }
        }
        const lw::MemorySource allButLast(bytes.data(), bytes.size() - 1);
        EXPECT_EQ(lw::readImageParams(allButLast, extension, lw::LocaleInfo{}).DimText, c.dimText);
    }
}

TEST(ImageParams, ContentDecidesWhereThereIsASignatureTheExtensionOtherwise)
{
    const std::vector<unsigned char> png = fixtureBytes("phys_150dpi.png");
    const lw::MemorySource pngSource(png.data(), png.size());
    EXPECT_EQ(lw::readImageParams(pngSource, ".tga", lw::LocaleInfo{}).DimText, "40x30");

    // TGA, ICO and PCX have no signature worth trusting: read only under their own extension.
    const std::vector<unsigned char> tga = fixtureBytes("true_colour.tga");
    const lw::MemorySource tgaSource(tga.data(), tga.size());
    EXPECT_EQ(lw::readImageParams(tgaSource, ".TGA", lw::LocaleInfo{}).DimText, "40x30");
    EXPECT_EQ(lw::readImageParams(tgaSource, ".jpg", lw::LocaleInfo{}).DimText, "0x0");
}

} // namespace
