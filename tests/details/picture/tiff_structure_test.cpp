// Hand-made TIFF structures with the faults that hostile or broken files carry.
#include <gtest/gtest.h>

#include <initializer_list>

#include "details/picture/image_params.h"
#include "image_bytes.h"

namespace {

using lw::test::ImageBytes;

// One IFD entry, 12 bytes when written. `value` holds the value itself if it fits in four bytes,
// otherwise its offset from the start of the TIFF header.
struct Entry {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    std::uint32_t value;
};

constexpr std::uint16_t kShort = 3, kLong = 4, kRational = 5, kAscii = 2;
constexpr std::uint16_t kSubfileType = 0xFE, kWidth = 0x100, kLength = 0x101, kExifIfd = 0x8769;
constexpr std::uint16_t kExposure = 0x829A, kFNumber = 0x829D, kDateOriginal = 0x9003;

// A little-endian TIFF header whose IFD0 is at 8.
ImageBytes tiffHeader(std::uint32_t firstIfd = 8)
{
    // `firstIfd` is written as given, so a test can point it past the end of the data.
    ImageBytes b;
    b.text("II").u16(42).u32(firstIfd);
    return b;
}

// Offsets must be written in rising order: `at` only pads, so an IFD whose offset is already
// passed would land later than its pointer says. One with n entries takes 2 + 12n + 4 bytes; three
// entries at 8 end at 50, which leaves 60 and 100 free.
void writeIfd(ImageBytes& b, std::size_t offset, std::initializer_list<Entry> entries, std::uint32_t next = 0)
{
    b.at(offset).u16(static_cast<unsigned>(entries.size()));
    for (const Entry& e : entries) {
        b.u16(e.tag).u16(e.type).u32(e.count);
        // A single SHORT fills the first two bytes of the four-byte value field, and the other two
        // are padding.
        if (e.type == kShort && e.count == 1)
            b.u16(e.value).u16(0);
        else
            b.u32(e.value);
    }
    // A next offset of 0 ends the chain.
    b.u32(next);
}

lw::ImageParams parseTiff(const ImageBytes& b)
{
    const lw::MemorySource source(b.data().data(), b.size());
    return lw::readImageParams(source, ".tif", lw::LocaleInfo{});
}

TEST(TiffStructure, PictureIsTheFirstFullResolutionIfdOfTheChain)
{
    ImageBytes thumbnailFirst = tiffHeader();
    // Bit 0 of the subfile type marks a reduced copy, so this 10x10 IFD is passed over for the one
    // at 100. There the length is a LONG and the width a SHORT, and both types have to be read.
    writeIfd(thumbnailFirst, 8, {{kSubfileType, kLong, 1, 1}, {kWidth, kShort, 1, 10}, {kLength, kShort, 1, 10}}, 100);
    writeIfd(thumbnailFirst, 100, {{kSubfileType, kLong, 1, 0}, {kWidth, kShort, 1, 30}, {kLength, kLong, 1, 20}});
    EXPECT_EQ(parseTiff(thumbnailFirst).DimText, "30x20");
}

TEST(TiffStructure, ChainThatPointsBackEndsAtTheFirstIfd)
{
    // Neither IFD is full resolution, so the search runs through the chain and must notice that 8
    // was visited already. It then falls back to the first IFD, which gives 10x10 and not 20x20.
    ImageBytes looping = tiffHeader();
    writeIfd(looping, 8, {{kSubfileType, kLong, 1, 1}, {kWidth, kShort, 1, 10}, {kLength, kShort, 1, 10}}, 100);
    writeIfd(looping, 100, {{kSubfileType, kLong, 1, 1}, {kWidth, kShort, 1, 20}, {kLength, kShort, 1, 20}}, 8);
    EXPECT_EQ(parseTiff(looping).DimText, "10x10");

    ImageBytes selfLoop = tiffHeader();
    writeIfd(selfLoop, 8, {{kSubfileType, kLong, 1, 1}, {kWidth, kShort, 1, 10}, {kLength, kShort, 1, 10}}, 8);
    EXPECT_EQ(parseTiff(selfLoop).DimText, "10x10");
}

TEST(TiffStructure, ExifPointerBackToIfd0IsReadOnceAndHoldsNothing)
{
    ImageBytes b = tiffHeader();
    // The EXIF pointer leads to a readable IFD, so HasExif is true although no EXIF tag is in it.
    // The aperture text is then "0", and the missing exposure time gives no shutter text.
    writeIfd(b, 8, {{kWidth, kShort, 1, 5}, {kLength, kShort, 1, 5}, {kExifIfd, kLong, 1, 8}});
    const lw::ImageParams params = parseTiff(b);
    EXPECT_EQ(params.DimText, "5x5");
    EXPECT_TRUE(params.HasExif);
    EXPECT_EQ(params.ExifDateText, std::nullopt);
    EXPECT_EQ(params.ApertureText, "0");
    EXPECT_EQ(params.ShutterText, std::nullopt);
}

TEST(TiffStructure, ValuesOutsideTheFileOrWithOverflowingSizesAreNotRead)
{
    ImageBytes b = tiffHeader();
    // The EXIF IFD itself is sound, with three entries from 60 to 102. Only what its entries point
    // to is out of reach, so HasExif stays true and each value keeps its empty default.
    writeIfd(b, 8, {{kWidth, kShort, 1, 5}, {kLength, kShort, 1, 5}, {kExifIfd, kLong, 1, 60}});
    writeIfd(b, 60, {
        // 2^29 + 1 rationals of 8 bytes: 2^32 + 8 bytes, which a 32-bit product would wrap
        // to 8 and accept, reading the valid 5.6 at 200.
        {kFNumber, kRational, 0x20000001, 200},
        {kExposure, kRational, 1, 0xFFFFFFF8},           // offset far past the end
        {kDateOriginal, kAscii, 0xFFFFFFFF, 208},         // count far past the end
    });
    // Real values lie at 200 (56 / 10 = 5.6) and at 208 (a date of 20 bytes with its NUL), so a
    // reader that skipped the size checks would return them and fail the test.
    b.at(200).u32(56).u32(10).text("2005:07:14 18:05:09").u8(0);
    const lw::ImageParams params = parseTiff(b);
    EXPECT_TRUE(params.HasExif);
    EXPECT_EQ(params.FNumber, 0.0);
    EXPECT_EQ(params.ExposureTime, 0.0);
    EXPECT_EQ(params.DateTimeOriginal, "");
}

TEST(TiffStructure, RationalWithZeroDenominatorHasNoValue)
{
    ImageBytes b = tiffHeader();
    writeIfd(b, 8, {{kWidth, kShort, 1, 5}, {kLength, kShort, 1, 5}, {kExifIfd, kLong, 1, 60}});
    writeIfd(b, 60, {{kExposure, kRational, 1, 200}, {kFNumber, kRational, 1, 208}});
    // 1 / 0 at 200 is the exposure and 28 / 10 at 208 the aperture. The bad rational comes first,
    // which shows that the entry after it is still read.
    b.at(200).u32(1).u32(0).u32(28).u32(10);
    const lw::ImageParams params = parseTiff(b);
    EXPECT_EQ(params.ShutterText, std::nullopt);
    EXPECT_EQ(params.ApertureText, "2.8");
}

TEST(TiffStructure, BrokenStructuresGiveTheEmptyResult)
{
    EXPECT_EQ(parseTiff(tiffHeader(0xFFFFFF00)).DimText, "0x0");  // IFD0 past the end

    // A width without a length is not enough for a size, so the result is empty and not "5x0".
    ImageBytes noLength = tiffHeader();
    writeIfd(noLength, 8, {{kWidth, kShort, 1, 5}});
    EXPECT_EQ(parseTiff(noLength).DimText, "0x0");

    ImageBytes exifPastEnd = tiffHeader();
    // With the pointer past the end there is no EXIF IFD to read, and HasExif stays false.
    writeIfd(exifPastEnd, 8, {{kWidth, kShort, 1, 5}, {kLength, kShort, 1, 5}, {kExifIfd, kLong, 1, 0xFFFFFFF0}});
    EXPECT_FALSE(parseTiff(exifPastEnd).HasExif);
}

TEST(TiffStructure, IfdClaimingMoreEntriesThanTheFileHoldsIsReadAsFarAsItGoes)
{
    ImageBytes b = tiffHeader();
    // The file has 38 bytes: 8 of header, 2 of count, 24 of entries and 4 of next offset. The
    // 65535 entries claimed below would need 786420 bytes, yet the two that are there must count.
    writeIfd(b, 8, {{kWidth, kShort, 1, 7}, {kLength, kShort, 1, 9}});
    std::vector<unsigned char> bytes = b.data();
    bytes[8] = 0xFF;  // the entry count, now 65535
    bytes[9] = 0xFF;
    const lw::MemorySource source(bytes.data(), bytes.size());
    EXPECT_EQ(lw::readImageParams(source, ".tif", lw::LocaleInfo{}).DimText, "7x9");
}

// EXIF inside a JPEG: offsets count from the TIFF header in the APP1 segment, and nothing past
// the segment belongs to it, even where the file goes on.
TEST(TiffStructure, JpegExifIsConfinedToItsSegment)
{
    ImageBytes tiff(false);
    tiff.text("MM").u16(42).u32(8);
    tiff.u16(1).u16(kExifIfd).u16(kLong).u32(1).u32(26).u32(0);  // IFD0 at 8, 18 bytes
    tiff.u16(1).u16(kFNumber).u16(kRational).u32(1).u32(200).u32(0);  // EXIF IFD at 26
    ImageBytes jpeg(false);
    // The segment length counts its own 2 bytes, the 6 of the "Exif" mark and the 44 of the TIFF,
    // 52 in all. The TIFF starts at 12 in the file and the segment ends at 56, well before 12 +
    // 200 = 212.
    jpeg.u8(0xFF).u8(0xD8).u8(0xFF).u8(0xE1).u16(static_cast<unsigned>(2 + 6 + tiff.size()));
    jpeg.text("Exif").u16(0).bytes(tiff.data());
    jpeg.u8(0xFF).u8(0xC0).u16(17).u8(8).u16(30).u16(40).u8(3).zeros(9);
    // Where offset 200 of the TIFF lands in the file, past the segment: a valid-looking 5.6.
    jpeg.at(12 + 200).u32(56).u32(10).u8(0xFF).u8(0xD9);
    const lw::MemorySource source(jpeg.data().data(), jpeg.size());
    const lw::ImageParams params = lw::readImageParams(source, ".jpg", lw::LocaleInfo{});
    EXPECT_EQ(params.DimText, "40x30");
    // The EXIF IFD lies inside the segment and counts as present; only the f-number it points to
    // is out of bounds.
    EXPECT_TRUE(params.HasExif);
    EXPECT_EQ(params.FNumber, 0.0);
}

} // namespace
