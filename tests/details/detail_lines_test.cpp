#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "details/detail_lines.h"
#include "support/golden.h"
#include "support/listing_fixture.h"

namespace {

namespace fs = std::filesystem;
using lw::test::TempTree;

struct ListCase {
    const char* name;
    bool version;
    bool image;
    bool document;
};

TEST(DetailLines, ExtensionIsFoundAnywhereInTheListText)
{
    const ListCase cases[] = {
        {"photo.tif", false, true, false},  {"photo.JPE", false, true, false}, {"report.docx", false, false, false},
        {"name.", true, true, true},        {"x.EX", true, false, false},      {"a.xl", false, false, true},
        {"notes.txt", false, false, false}, {"Makefile", false, false, false}, {"lib.Dll", true, false, false},
    };
    for (const auto& c : cases) {
        const std::string e = lw::upperExtension(c.name);
        EXPECT_EQ(lw::ExtensionInList(e, ".EXE .DLL .OCX .TLB .OLB .DRV .BPL .DPL .CPL"), c.version) << c.name;
        EXPECT_EQ(lw::ExtensionInList(e, ".JPG .JPEG .TIFF .GIF .BMP .PNG .WMF .EMF .TGA .ICO .PCX"), c.image) << c.name;
        EXPECT_EQ(lw::ExtensionInList(e, ".DOC .XLS"), c.document) << c.name;
    }
}

// Copies fixtures under the names that decide which details a file gets.
void buildDetailTree(TempTree& tree)
{
    const std::string fixtures = LW_FIXTURES_DIR;
    const std::pair<const char*, const char*> copies[] = {
        {"pe/translations32.dll", "lib.dll"},      {"pe/translations32.dll", "Setup.sys"},
        {"pe/empty_description.dll", "nodesc.dll"}, {"image/exif_big_endian.tif", "photo.tif"},
        {"image/exif_zero_exposure.jpg", "zero.jpg"}, {"image/plain_72dpi.jpg", "plain.jpg"},
        {"doc/summary.doc", "dotted."},            {"mp3/tag_v23_utf16.mp3", "track.Mp3"},
        {"mp3/vbr_44k_stereo.mp3", "untagged.mp3"}, {"doc/author-only.doc", "author.doc"},
        {"doc/title-only.doc", "title.doc"},        {"doc/truncated.doc", "broken.doc"},
        {"doc/summary.doc", "report.docx"},         {"doc/sheet.xls", "sheet.xls"},
    };
    for (const auto& [from, to] : copies) {
        tree.file(to);
        fs::copy_file(fixtures + "/" + from, tree.path(to), fs::copy_options::overwrite_existing);
    }
    ::mkfifo(tree.path("x.mp3").c_str(), 0644); // must not block any reader
}

TEST(DetailLines, AppearInEveryExportFormat)
{
    TempTree tree;
    buildDetailTree(tree);
    lw::ListingOptions options;
    options.VerInfo = options.MP3Info = options.ImageInfo = options.MSOffice = true;
    options.FileDate = false; // the copies carry today's times
    const struct {
        lw::ExportFormat format;
        const char* golden;
    } formats[] = {{lw::ExportFormat::Text, "details.txt"}, {lw::ExportFormat::CommaDelimited, "details.csv"}, {lw::ExportFormat::Html, "details.html"}};
    for (const auto& f : formats) {
        const auto locale = lw::test::usLocale();
        const std::string output = lw::test::exportListing(options, tree.root(), f.format, nullptr, locale, "",
                                                           [&](const std::string& folder, const lw::FileRecord& record) {
                                                               return lw::BuildDetailLines(folder, record.LongName, lw::OutputKind::Export, options, locale);
                                                           });
        lw::test::expectGolden("details", f.golden, output, tree.root());
    }
}

TEST(DetailLines, PrintedListingsAlsoAskSystemDrivers)
{
    TempTree tree;
    buildDetailTree(tree);
    lw::ListingOptions options;
    options.VerInfo = true;
    const std::string folder = tree.root() + "/";
    const auto printed = lw::BuildDetailLines(folder, "Setup.sys", lw::OutputKind::Print, options, lw::test::usLocale());
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].Kind, lw::DetailKind::Version);
    EXPECT_EQ(printed[0].Fields.size(), 3u);
    EXPECT_TRUE(lw::BuildDetailLines(folder, "Setup.sys", lw::OutputKind::Export, options, lw::test::usLocale()).empty());
}

} // namespace
