/*
 * Runs ScanDriver over real folders with a scripted host and checks when it stops and what it
 * reads. Each test prepares a ListingRun, passes it with a RecordingWriter to the driver, and
 * judges the result after run() returns. The first looks at the lookup count and the writer's
 * lines, the second at the detail reads against the run's file total.
 */
#include <gtest/gtest.h>

#include <atomic>

#include <sys/stat.h>

#include "scan/scan_driver.h"
#include "support/listing_fixture.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;

// Keeps the names of the records written, folder by folder.
class RecordingWriter : public lw::ListingWriter {
public:
    void writeListingStart(const lw::ListingRun&) override {}
    void writeFolderHeading(const lw::ListingRun&, const std::string& folder) override { lines.push_back("heading " + folder); }
    void writeFileRecord(const lw::ListingRun&, const std::string&, const lw::FileRecord& record,
                         const std::vector<lw::DetailLine>&) override
    {
        lines.push_back(record.LongName + " " + record.TypeName);
    }
    void writeFolderFooter(const lw::ListingRun&, const std::string& folder) override { lines.push_back("footer " + folder); }
    void writeGrandTotals(const lw::ListingRun&) override { lines.push_back("totals"); }
    std::vector<std::string> lines;
};

TEST(ScanDriver, CancelIsSeenBetweenTypeLookups)
{
    TempTree tree;
    for (int i = 0; i < 500; ++i)
        tree.file(lw::test::numbered("f", i, ".txt"));
    lw::ListingOptions options;
    options.IncludeSub = false;
    options.FileType = true;
    lw::ListingRun run = lw::test::preparedRun(options, tree.root());
    RecordingWriter writer;
    lw::test::ScriptedHost host(5);
    // A plain int, unlike the atomic below, so this count relies on the type lookups not running
    // on several threads at once.
    int lookups = 0;
    lw::ScanDriver driver(run, writer, host, [&](const lw::FoundFile& file) {
        ++lookups;
        return lw::test::fakeTypeName(file);
    });
    driver.run();
    EXPECT_TRUE(run.Cancelled);
    EXPECT_LE(lookups, 6); // not the whole folder's
    // The whole list is compared, so a record for a type already looked up, a footer or the totals
    // would each fail the test.
    EXPECT_EQ(writer.lines, std::vector<std::string> {"heading " + tree.root() + "/"});
}

TEST(ScanDriver, ReadsNoDetailsOnPseudoFileSystems)
{
    struct stat info {};
    if (::stat("/proc/self/status", &info) != 0)
        GTEST_SKIP() << "no /proc here";
    TempTree tree;
    tree.file("song.mp3", "ID3");
    lw::ListingOptions options;
    options.IncludeSub = false;
    options.VerInfo = options.MP3Info = options.ImageInfo = options.MSOffice = true;
    for (const auto& [folder, reads] : {std::pair {tree.root(), 1}, std::pair {std::string("/proc/self"), 0}}) {
        lw::ListingRun run = lw::test::preparedRun(options, folder);
        RecordingWriter writer;
        lw::test::ScriptedHost host;
        std::atomic<int> detailReads = 0; // the read-ahead workers read details
        lw::ScanDriver driver(run, writer, host, {}, [&](const lw::DetailFile&, const lw::FileRecord&) {
            ++detailReads;
            return std::vector<lw::DetailLine> {};
        });
        driver.run();
        // Without a file in the folder the next check would hold trivially as 0 == 0. With the
        // single song.mp3 it expects 1 * 1 reads, under /proc/self 0 however many files are
        // listed.
        EXPECT_GT(run.TotalFiles, 0u) << folder;
        EXPECT_EQ(detailReads, reads * static_cast<int>(run.TotalFiles)) << folder;
    }
}

} // namespace
