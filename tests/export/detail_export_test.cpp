#include <gtest/gtest.h>

#include <sys/stat.h>

#include "details/detail_lines.h"
#include "support/export_fixture.h"
#include "support/golden.h"

namespace {

using lw::test::TempTree;

// Copies fixtures under the names that decide which details a file gets.
void buildDetailTree(TempTree& tree)
{
    const std::pair<const char*, const char*> copies[] = {
        {"pe/translations32.dll", "lib.dll"},      {"pe/translations32.dll", "Setup.sys"},
        {"pe/empty_description.dll", "nodesc.dll"}, {"image/exif_big_endian.tif", "photo.tif"},
        {"image/exif_zero_exposure.jpg", "zero.jpg"}, {"image/plain_72dpi.jpg", "plain.jpg"},
        {"doc/summary.doc", "dotted."},            {"mp3/tag_v23_utf16.mp3", "track.Mp3"},
        {"mp3/vbr_44k_stereo.mp3", "untagged.mp3"}, {"doc/author-only.doc", "author.doc"},
        {"doc/title-only.doc", "title.doc"},        {"doc/truncated.doc", "broken.doc"},
        {"doc/summary.doc", "report.docx"},         {"doc/sheet.xls", "sheet.xls"},
    };
    for (const auto& [from, to] : copies)
        tree.copy(to, std::string(LW_FIXTURES_DIR) + "/" + from);
    ::mkfifo(tree.path("x.mp3").c_str(), 0644); // must not block any reader
}

TEST(DetailExport, DetailLinesAppearInEveryFormat)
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

} // namespace
