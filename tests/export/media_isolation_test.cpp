/*
 * Exports a folder of four media files as comma-delimited text while a test worker program fails
 * on two of them, then checks the result row by row. One MediaWorker object serves the whole
 * listing, so it has to give good details again after each failure.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "details/detail_lines.h"
#include "details/media/media_worker.h"
#include "support/export_fixture.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;

// The CR that getline leaves is dropped, and text ending in CR LF gives no empty last line, so
// back() is the final row.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A missing name gives a text that is not empty and ends in a bracket, so back() on it is valid
// and the comma checks in the test fail.
std::string lineWith(const std::vector<std::string>& lines, const std::string& name)
{
    for (const std::string& line : lines) {
        if (line.find("\"" + name + "\"") != std::string::npos)
            return line;
    }
    return "(no line for " + name + ")";
}

// A worker that aborts on one file and hangs on another, in the middle of a listing: the listing
// goes on to its totals, those two files have no details, and the files after them have theirs.
TEST(MediaIsolation, AListingOutlivesAWorkerThatAbortsAndOneThatHangs)
{
    TempTree tree;
    tree.file("a_aborts.flac", "LW-TEST-ABORT and then some");
    tree.copy("b_song.flac", LW_FIXTURES_DIR "/media/tagged.flac");
    tree.file("c_hangs.mkv", "LW-TEST-HANG and then some");
    tree.copy("d_clip.mkv", LW_FIXTURES_DIR "/media/clip.mkv");
    lw::ListingOptions options;
    options.MP3Info = options.AllFormats = true;
    options.FileDate = false;
    lw::MediaWorker worker(LW_DETAILS_WORKER_DOUBLE, std::chrono::milliseconds(1000));
    const auto locale = lw::test::usLocale();
    const std::string csv = lw::test::exportListing(
        options, tree.root(), lw::ExportFormat::CommaDelimited, nullptr, locale, "",
        [&](const lw::DetailFile& file, const lw::FileRecord& record) {
            return lw::BuildDetailLines(file.folderDescriptor, record.LongName, lw::OutputKind::Export, options, locale,
                                        file.stopRequested, &worker);
        });
    const std::vector<std::string> lines = linesOf(csv);
    ASSERT_FALSE(lines.empty());
    // The two short files hold 27 and 26 bytes, so the two copied fixtures make up the other
    // 9,691; replacing either with one of another size changes this total.
    EXPECT_EQ(lines.back(), "Total bytes:,9744") << "the listing reached its totals";
    const std::string aborts = lineWith(lines, "a_aborts.flac");
    const std::string hangs = lineWith(lines, "c_hangs.mkv");
    // A row that ends in a comma has an empty last field.
    EXPECT_EQ(aborts.back(), ',') << aborts;
    EXPECT_EQ(hangs.back(), ',') << hangs;
    EXPECT_NE(lineWith(lines, "b_song.flac").find(",\"Antonín Dvořák\",\"Über Café\",\"Largo – 日本\",\"0:01\""),
              std::string::npos)
        << lineWith(lines, "b_song.flac");
    EXPECT_NE(lineWith(lines, "d_clip.mkv").find(",\"\",\"\",\"Matroska\",\"0:01\",\"32x16\""), std::string::npos)
        << lineWith(lines, "d_clip.mkv");
}

} // namespace
