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
                                                           [&](const lw::DetailFile& file, const lw::FileRecord& record) {
                                                               return lw::BuildDetailLines(file.folderDescriptor, record.LongName,
                                                                                           lw::OutputKind::Export, options, locale);
                                                           });
        lw::test::expectGolden("details", f.golden, output, tree.root());
    }
}

// Asks for Cancel at the first check point that comes while a file's details are read.
class CancelDuringReads : public lw::RunHost {
public:
    void setStatus(const std::string&) override {}
    void offerCancel(bool) override {}
    void handlePendingInput() override { cancel |= reading; }
    bool cancelRequested() const override { return cancel; }
    void reportReadError(const std::string&) override {}
    bool reading = false;
    bool cancel = false;
};

TEST(DetailExport, LongReadsSeeCancelAndTheRowIsNotWritten)
{
    TempTree tree;
    tree.sparseFile("a-huge.mp3", 1ull << 40); // no frame anywhere: a long search
    tree.file("b.txt", "x");
    lw::ListingOptions options;
    options.IncludeSub = false;
    options.MP3Info = true;
    CancelDuringReads host;
    const auto locale = lw::test::usLocale();
    const std::string listing = lw::test::exportListing(options, tree.root(), lw::ExportFormat::Text, &host, locale, "",
                                                        [&](const lw::DetailFile& file, const lw::FileRecord& record) {
                                                            host.reading = true;
                                                            auto lines = lw::BuildDetailLines(file.folderDescriptor, record.LongName,
                                                                                              lw::OutputKind::Export, options, locale,
                                                                                              file.stopRequested);
                                                            host.reading = false;
                                                            return lines;
                                                        });
    EXPECT_TRUE(host.cancel);
    EXPECT_EQ(listing.find("a-huge.mp3"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("Total:"), std::string::npos) << listing;
}

} // namespace
