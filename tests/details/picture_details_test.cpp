#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "details/detail_lines.h"
#include "details/media/media_worker.h"
#include "details/media/picture_facts.h"
#include "details/worker_details_support.h"
#include "support/temp_tree.h"
#include "support/test_locales.h"

namespace {

using lw::DetailLine;
using lw::test::Folder;
using lw::test::TempTree;
using lw::test::linesOf;
using lw::test::markedControls;
using lw::test::valueNamed;

const std::string kPictures = LW_FIXTURES_DIR "/pictures";

lw::ListingOptions imageOptions(bool allFormats)
{
    lw::ListingOptions options;
    options.ImageInfo = true;
    options.AllFormats = allFormats;
    return options;
}

// The image line of a file, if it got one, for the comma-delimited file in a US locale.
std::optional<DetailLine> imageLineOf(const Folder& folder, const std::string& name, bool allFormats,
                                      lw::MediaWorker& worker)
{
    for (DetailLine& line : lw::BuildDetailLines(folder.fd(), name, lw::OutputKind::Export, imageOptions(allFormats),
                                                 lw::test::usLocale(), {}, &worker)) {
        if (line.Kind == lw::DetailKind::Image)
            return line;
    }
    return std::nullopt;
}

// The resolution exiftool reports: EXIF's in dots per inch (unit 2) or per centimetre (3),
// PNG's in dots per metre; 72 where the picture states none.
std::int64_t statedDpi(const QJsonObject& want)
{
    if (want.contains("XResolution"))
        return std::lround(want["XResolution"].toDouble() * (want["ResolutionUnit"].toInt(2) == 3 ? 2.54 : 1.0));
    if (want["PixelUnits"].toInt() == 1)
        return std::lround(want["PixelsPerUnitX"].toDouble() * 0.0254);
    return 72;
}

// Every fixture against what exiftool read of it when it was made: the size, the resolution
// and, where the picture has them, the camera's facts.
TEST(PictureDetails, EveryFixtureAgreesWithExiftool)
{
    QFile file(QString::fromStdString(kPictures + "/expected.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject expected = QJsonDocument::fromJson(file.readAll()).object();
    ASSERT_GE(expected.size(), 10);
    lw::MediaWorker worker(LW_DETAILS_WORKER);
    const Folder folder(kPictures);
    for (auto entry = expected.begin(); entry != expected.end(); ++entry) {
        const std::string name = entry.key().toStdString();
        SCOPED_TRACE(name);
        const std::optional<DetailLine> line = imageLineOf(folder, name, true, worker);
        if (entry.value().isNull()) {
            EXPECT_FALSE(line) << line->Text;
            continue;
        }
        ASSERT_TRUE(line);
        const QJsonObject want = entry.value().toObject();
        const std::int64_t width = want["ImageWidth"].toInt();
        const std::int64_t height = want["ImageHeight"].toInt();
        ASSERT_GE(line->Fields.size(), 2u);
        EXPECT_EQ(line->Fields[0], std::to_string(width) + "x" + std::to_string(height));
        EXPECT_EQ(line->Fields[1], std::to_string(statedDpi(want)) + " DPI");
        EXPECT_EQ(valueNamed(*line, "width")->Whole, width);
        EXPECT_EQ(valueNamed(*line, "height")->Whole, height);
        ASSERT_EQ(line->Fields.size(), want["HasExif"].toBool() ? 4u : 2u);
        if (want["HasExif"].toBool()) {
            EXPECT_EQ(valueNamed(*line, "taken")->Text, want["DateTimeOriginal"].toString().toStdString());
            EXPECT_DOUBLE_EQ(valueNamed(*line, "fNumber")->Measure, want["FNumber"].toDouble());
            EXPECT_DOUBLE_EQ(valueNamed(*line, "exposureSeconds")->Measure, want["ExposureTime"].toDouble());
        }
        // The camera's facts come with every picture the libraries read, a PNG's included.
        if (const lw::DetailValue* orientation = valueNamed(*line, "orientation")) {
            EXPECT_EQ(orientation->Whole, want["Orientation"].toInt());
            EXPECT_EQ(valueNamed(*line, "make")->Text, want["Make"].toString().toStdString());
            EXPECT_EQ(valueNamed(*line, "model")->Text, want["Model"].toString().toStdString());
        } else {
            EXPECT_EQ(name, "xmp.png") << "only a PNG under its own name keeps the listing's reader alone";
        }
    }
}

// The whole printed text, written by hand from the image line's rules for a US locale.
TEST(PictureDetails, LinesAsTheImageLineWritesThem)
{
    struct Case {
        const char* name;
        const char* text;
        const char* lastField;
    };
    const Case cases[] = {
        {"exif.webp", "Size: 8x6; DPI: 300; Date: 7/14/2005 6:05:09pm; Exposure: F5.6  1/125", "F5.6  1/125"},
        {"exif.heic", "Size: 8x6; DPI: 300; Date: 7/14/2005 6:05:09pm; Exposure: F5.6  1/125", "F5.6  1/125"},
        {"exif.avif", "Size: 8x6; DPI: 300; Date: 7/14/2005 6:05:09pm; Exposure: F5.6  1/125", "F5.6  1/125"},
        {"exif.jxl", "Size: 8x6; DPI: 300; Date: 7/14/2005 6:05:09pm; Exposure: F5.6  1/125", "F5.6  1/125"},
        {"minimal.dng", "Size: 8x6; DPI: 300; Date: 7/14/2005 6:05:09pm; Exposure: F5.6  1/125", "F5.6  1/125"},
        {"minimal.nef", "Size: 8x6; DPI: 300; Date: 7/14/2005 6:05:09pm; Exposure: F5.6  1/125", "F5.6  1/125"},
        {"minimal.arw", "Size: 8x6; DPI: 300; Date: 7/14/2005 6:05:09pm; Exposure: F5.6  1/125", "F5.6  1/125"},
        {"minimal.cr2", "Size: 8x6; DPI: 300; Date: 7/14/2005 6:05:09pm; Exposure: F5.6  1/125", "F5.6  1/125"},
        {"minimal.orf", "Size: 8x6; DPI: 300; Date: 7/14/2005 6:05:09pm; Exposure: F5.6  1/125", "F5.6  1/125"},
        // The size inside an RW2's sensor borders, not the sensor's nor its JPEG's; the EXIF of
        // that JPEG. A CR3's facts come from its boxes.
        {"minimal.rw2", "Size: 8x6; DPI: 300; Date: 7/14/2005 6:05:09pm; Exposure: F5.6  1/125", "F5.6  1/125"},
        {"minimal.cr3", "Size: 8x6; DPI: 300; Date: 7/14/2005 6:05:09pm; Exposure: F5.6  1/125", "F5.6  1/125"},
        // Raw files under another raw format's name are read as what they are.
        {"cr2_named.nef", "Size: 8x6; DPI: 300; Date: 7/14/2005 6:05:09pm; Exposure: F5.6  1/125", "F5.6  1/125"},
        {"rw2_named.orf", "Size: 8x6; DPI: 300; Date: 7/14/2005 6:05:09pm; Exposure: F5.6  1/125", "F5.6  1/125"},
        {"cr3_named.cr2", "Size: 8x6; DPI: 300; Date: 7/14/2005 6:05:09pm; Exposure: F5.6  1/125", "F5.6  1/125"},
        // The camera without its Exif IFD: no date, and no exposure field of F0.
        {"undated.rw2", "Size: 8x6; DPI: 300", "300 DPI"},
        {"undated.cr3", "Size: 8x6; DPI: 300", "300 DPI"},
        {"no_extension", "Size: 8x6; DPI: 300; Date: 7/14/2005 6:05:09pm; Exposure: F5.6  1/125", "F5.6  1/125"},
        // No exposure time: the date alone, and at midnight without its time.
        {"midnight.webp", "Size: 8x6; DPI: 72; Date: 2/29/2020", "F2.8"},
        // XMP alone, in a WebP and in a PNG the listing's own reader reads.
        {"xmp.webp", "Size: 8x6; DPI: 72; Date: 3/4/2019 5:06:07am; Exposure: F4  1/2", "F4  1/2"},
        {"xmp.png", "Size: 8x6; DPI: 72; Date: 3/4/2019 5:06:07am; Exposure: F4  1/2", "F4  1/2"},
        {"plain.heic", "Size: 8x6; DPI: 72", "72 DPI"},
        {"plain.webp", "Size: 8x6; DPI: 72", "72 DPI"},
        {"plain.jxl", "Size: 8x6; DPI: 72", "72 DPI"},
        // A PNG under a WebP's name is read as the PNG it is, with its own resolution.
        {"png_named.webp", "Size: 8x8; DPI: 150", "150 DPI"},
        // An SVG states no resolution; its lengths are CSS pixels, 96 to the inch.
        {"drawing.svg", "Size: 8x6; DPI: 72", "72 DPI"},
        {"viewbox.svg", "Size: 12x8; DPI: 72", "72 DPI"},
        {"units.svg", "Size: 96x76; DPI: 72", "72 DPI"},
    };
    lw::MediaWorker worker(LW_DETAILS_WORKER);
    const Folder folder(kPictures);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DetailLine> line = imageLineOf(folder, c.name, true, worker);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->Text, c.text);
        EXPECT_EQ(line->Fields.back(), c.lastField);
    }
}

// Without All formats the listing's own readers and lists stand: a WebP gets no line, a PNG
// no XMP date.
TEST(PictureDetails, WithoutAllFormatsTheDescribedRulesStand)
{
    lw::MediaWorker worker(LW_DETAILS_WORKER);
    const Folder folder(kPictures);
    EXPECT_FALSE(imageLineOf(folder, "exif.webp", false, worker));
    EXPECT_FALSE(imageLineOf(folder, "exif.heic", false, worker));
    const std::optional<DetailLine> png = imageLineOf(folder, "xmp.png", false, worker);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->Text, "Size: 8x6; DPI: 72");
    EXPECT_EQ(png->Fields.size(), 2u);
}

// Content that is no picture under a picture's name, an SVG whose size is a hostile entity,
// and a picture under a name the worker is not asked about, get no line.
TEST(PictureDetails, OnlyPicturesUnderPictureNamesAreRead)
{
    TempTree tree;
    tree.file("notes.webp", std::string("RIFF\x10\0\0\0WEBPVP8 ", 16) + "not really");
    tree.file("song.heic", std::string("\0\0\0\x18" "ftypM4A ", 12) + "rest of it");
    std::filesystem::copy_file(kPictures + "/exif.webp", tree.path("photo.txt"));
    std::filesystem::copy_file(kPictures + "/not_svg.svg", tree.path("not_svg.svg"));
    // A width of ten to the ninth "lol"s: the entity is refused, not expanded.
    std::string entities;
    for (int level = 0; level < 10; ++level) {
        std::string body = level == 0 ? "lol" : "";
        for (int i = 0; level > 0 && i < 10; ++i)
            body += "&l" + std::to_string(level - 1) + ";";
        entities += "<!ENTITY l" + std::to_string(level) + " \"" + body + "\">";
    }
    tree.file("laughs.svg", "<?xml version=\"1.0\"?><!DOCTYPE svg [" + entities
                                + "]><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"&l9;\" height=\"6\"/>");
    lw::MediaWorker worker(LW_DETAILS_WORKER);
    const Folder folder(tree.root());
    for (const char* name : {"notes.webp", "song.heic", "photo.txt", "laughs.svg", "not_svg.svg"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(imageLineOf(folder, name, true, worker));
    }
}

// A reader that aborts and one that hangs cost their pictures the line; the next picture is
// read by a worker started afresh.
TEST(PictureDetails, AWorkerThatAbortsOrHangsCostsOnlyThatPicture)
{
    TempTree tree;
    tree.file("aborts.webp", "LW-TEST-ABORT and then some");
    tree.file("hangs.heic", "LW-TEST-HANG and then some");
    std::filesystem::copy_file(kPictures + "/exif.avif", tree.path("after.avif"));
    lw::MediaWorker worker(LW_DETAILS_WORKER_DOUBLE, std::chrono::milliseconds(500));
    const Folder folder(tree.root());
    EXPECT_FALSE(imageLineOf(folder, "aborts.webp", true, worker));
    EXPECT_FALSE(imageLineOf(folder, "hangs.heic", true, worker));
    const std::optional<DetailLine> after = imageLineOf(folder, "after.avif", true, worker);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->Fields[0], "8x6");
}

// Camera texts are whatever the file holds: none may end the worker's answer early or forge
// a fact after it.
TEST(PictureAnswer, HostileTextsSurviveTheWorkersAnswer)
{
    lw::PictureFacts facts;
    facts.Format = "image/webp";
    facts.Width = 8;
    facts.Height = 6;
    facts.HasExif = true;
    facts.Make = "Maker\nend\nwidth=1";
    facts.Model = "back\\slash\\n";
    facts.FNumber = 5.6;
    facts.ExposureTime = 1.0 / 3;
    const std::optional<lw::PictureFacts> back = lw::decodePictureAnswer(lw::encodePictureAnswer(facts));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, facts);
    EXPECT_FALSE(lw::decodePictureAnswer(lw::encodePictureAnswer(std::nullopt)));
    EXPECT_FALSE(lw::decodePictureAnswer("format=image/webp\nwidth=8\n")) << "an answer broken off";
    EXPECT_FALSE(lw::decodePictureAnswer("format=image/webp\nwidth=eight\nend\n"));
}

} // namespace
