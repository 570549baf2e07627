#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>

#include "details/detail_lines.h"
#include "support/export_fixture.h"
#include "support/golden.h"

namespace {

using lw::test::TempTree;

// Copies fixtures under the names that decide which details a file gets.
void buildDetailTree(TempTree& tree)
{
    // Some content appears under more than one name: summary.doc becomes both "dotted." and
    // "report.docx", so a difference between their details can only come from the name.
    // "track.Mp3" tries an extension in mixed case.
    const std::pair<const char*, const char*> copies[] = {
        {"pe/translations32.dll", "lib.dll"},      {"pe/translations32.dll", "Setup.sys"},
        {"pe/empty_description.dll", "nodesc.dll"}, {"image/exif_big_endian.tif", "photo.tif"},
        {"image/exif_zero_exposure.jpg", "zero.jpg"}, {"image/plain_72dpi.jpg", "plain.jpg"},
        {"doc/summary.doc", "dotted."},            {"mp3/tag_v23_utf16.mp3", "track.Mp3"},
        {"mp3/vbr_44k_stereo.mp3", "untagged.mp3"}, {"doc/author-only.doc", "author.doc"},
        {"doc/title-only.doc", "title.doc"},        {"doc/truncated.doc", "broken.doc"},
        {"doc/summary.doc", "report.docx"},         {"doc/sheet.xls", "sheet.xls"},
    };
    // The pairs name the source first, while `copy` takes the new name first.
    for (const auto& [from, to] : copies)
        tree.copy(to, std::string(LW_FIXTURES_DIR) + "/" + from);
    ::mkfifo(tree.path("x.mp3").c_str(), 0644); // must not block any reader
}

TEST(DetailExport, DetailLinesAppearInEveryFormat)
{
    TempTree tree;
    buildDetailTree(tree);
    lw::ListingOptions options;
    // All four kinds of detail are switched on together, so one tree and one run per format cover
    // them.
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
                                                               // LongName goes together with the descriptor of the
                                                               // folder that holds the file. The lambda captures
                                                               // `options` and `locale` by reference, and both
                                                               // outlive the export call.
                                                               return lw::BuildDetailLines(file.folderDescriptor, record.LongName,
                                                                                           lw::OutputKind::Export, options, locale);
                                                           });
        lw::test::expectGolden("details", f.golden, output, tree.root());
    }
}

// An ID3v2.3 tag of Latin-1 text frames, as any tagger may write them.
std::string id3Tag(const std::vector<std::pair<std::string, std::string>>& frames)
{
    // Each frame is a four-character id, a four-byte size, two flag bytes and the content. The ids
    // must have exactly four characters, since nothing here pads or checks them.
    std::string body;
    for (const auto& [id, text] : frames) {
        const std::string content = std::string(1, '\0') + text; // encoding 0: Latin-1
        // The size includes the encoding byte, so a text of 11 characters is stored as 12.
        const auto size = static_cast<std::uint32_t>(content.size());
        body += id;
        // Frame sizes in version 2.3 are plain big-endian numbers with eight bits to a byte,
        // unlike the tag size below.
        body += {static_cast<char>(size >> 24), static_cast<char>(size >> 16), static_cast<char>(size >> 8), static_cast<char>(size)};
        body += std::string(2, '\0');
        body += content;
    }
    const auto size = static_cast<std::uint32_t>(body.size());
    std::string tag = "ID3";
    // Version 3, revision 0, no flags.
    tag += {'\3', '\0', '\0'};
    // The tag size has seven bits to a byte, high bit clear, and leaves out the ten-byte header. A
    // body of 200 bytes is written as 0, 0, 1, 72, because 200 = 1 x 128 + 72.
    tag += {static_cast<char>((size >> 21) & 0x7F), static_cast<char>((size >> 14) & 0x7F), static_cast<char>((size >> 7) & 0x7F),
            static_cast<char>(size & 0x7F)};
    return tag + body;
}

// Whether every CR and LF of `output` is part of a CR LF, and it holds no other control
// character: so each record and detail is one line, and nothing drives a terminal.
bool onlyWholeLineEnds(const std::string& output)
{
    for (std::size_t i = 0; i < output.size(); ++i) {
        // Without the cast, UTF-8 bytes from 0x80 up could be negative where char is signed, and
        // would count as control characters below.
        const auto byte = static_cast<unsigned char>(output[i]);
        // A pair is stepped over as a whole. A lone LF, a CR before another character or a CR at
        // the very end falls through to the check below and fails, and so does a tab.
        if (byte == '\r' && i + 1 < output.size() && output[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

// Tag texts are whatever the file holds: CR, LF, ESC and a C1 line break (Latin-1 0x85)
// become marks, a NUL ends the text, and the text listing has one line for the file and one
// for its detail.
TEST(DetailExport, ControlCharactersFromTagsBecomeMarks)
{
    TempTree tree;
    const std::string audio = lw::test::readWholeFile(std::string(LW_FIXTURES_DIR) + "/mp3/vbr_44k_stereo.mp3");
    // The tag is put in front of a whole MP3 file, so the reader finds audio after it.
    tree.file("song.mp3", id3Tag({{"TIT2", "Ti\r\ntle\x1b[2J"}, {"TPE1", "Art\x85ist\rX"}, {"TALB", "Al\nbum\0hidden"}}) + audio);
    lw::ListingOptions options;
    options.IncludeSub = false;
    options.MP3Info = true;
    options.FileDate = false;
    const auto locale = lw::test::usLocale();
    const lw::DetailSource details = [&](const lw::DetailFile& file, const lw::FileRecord& record) {
        return lw::BuildDetailLines(file.folderDescriptor, record.LongName, lw::OutputKind::Export, options, locale);
    };
    // U+FFFD, the replacement character, in UTF-8.
    const std::string mark = "\xEF\xBF\xBD";
    for (const auto format : {lw::ExportFormat::Text, lw::ExportFormat::CommaDelimited}) {
        const std::string output = lw::test::exportListing(options, tree.root(), format, nullptr, locale, "", details);
        EXPECT_TRUE(onlyWholeLineEnds(output)) << output;
        // Each control character gets its own mark: CR LF inside the title gives two, and ESC
        // gives one while the "[2J" after it stays as plain text.
        EXPECT_NE(output.find("Ti" + mark + mark + "tle" + mark + "[2J"), std::string::npos) << output;
        EXPECT_NE(output.find("Art" + mark + "ist" + mark + "X"), std::string::npos) << output;
        EXPECT_NE(output.find("Al" + mark + "bum"), std::string::npos) << output;
        EXPECT_EQ(output.find("hidden"), std::string::npos) << output;
        if (format == lw::ExportFormat::Text) {
            const auto fileLine = output.find("song.mp3");
            ASSERT_NE(fileLine, std::string::npos);
            // Adding 2 steps over the CR LF that ends the file's line. The next line must start
            // with the two blanks of a detail.
            const auto detailLine = output.find("\r\n", fileLine) + 2;
            EXPECT_EQ(output.compare(detailLine, 2, "  "), 0) << output;
            // A CR LF right at the start of the following line means that it is empty, so no tag
            // text has spilled into a second detail line.
            const auto after = output.find("\r\n", detailLine) + 2;
            EXPECT_EQ(output.compare(after, 2, "\r\n"), 0) << "one detail line, then the empty line before the footer:\n" << output;
        }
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
    std::atomic<bool> reading = false; // set by the read-ahead worker that reads the details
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
                                                            // The read lasts until the run asks it to stop, however
                                                            // fast the search itself would be on this machine.
                                                            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                                                            while (record.LongName == "a-huge.mp3" && file.stopRequested &&
                                                                   !file.stopRequested() && std::chrono::steady_clock::now() < deadline)
                                                                std::this_thread::yield();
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
