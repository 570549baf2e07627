#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <sys/resource.h>
#include <thread>

#include "scan/scan_driver.h"
#include "support/deep_chain.h"
#include "support/listing_fixture.h"
#include "support/open_descriptors.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;

// Everything a writer is told, with the run's counters at each footer and at the end.
class TranscriptWriter : public lw::ListingWriter {
public:
    void writeListingStart(const lw::ListingRun&) override { lines.push_back("start"); }
    void writeFolderHeading(const lw::ListingRun&, const std::string& folder) override { lines.push_back("heading " + folder); }
    void writeFileRecord(const lw::ListingRun&, const std::string&, const lw::FileRecord& record,
                         const std::vector<lw::DetailLine>&) override
    {
        lines.push_back(record.LongName + "|" + record.TypeName + "|" + record.SizeText + "|" + record.DateText + "|" + record.AttrText);
        if (onRecord)
            onRecord();
    }
    void writeFolderFooter(const lw::ListingRun& run, const std::string& folder) override
    {
        lines.push_back("footer " + folder + " " + std::to_string(run.FolderFiles) + " " + std::to_string(run.FolderBytes));
    }
    void writeGrandTotals(const lw::ListingRun& run) override
    {
        lines.push_back("totals " + std::to_string(run.TotalFiles) + " " + std::to_string(run.TotalBytes) + " "
                        + std::to_string(run.DirCount));
    }
    std::vector<std::string> lines;
    std::function<void()> onRecord;
};

struct Outcome {
    std::vector<std::string> lines;
    long checkPoints = 0;
    bool cancelled = false;
    std::vector<std::string> readErrors;
};

enum class Caches { Warm, Cold };

Outcome list(const std::string& folder, const lw::ListingOptions& options, unsigned workers, long cancelAfter = -1,
             Caches caches = Caches::Warm)
{
    lw::ListingRun run = lw::test::preparedRun(options, folder);
    TranscriptWriter writer;
    lw::test::ScriptedHost host(cancelAfter);
    lw::ScanDriver driver(run, writer, host, lw::test::fakeTypeName);
    driver.setReadAheadWorkers(workers);
    if (caches == Caches::Cold)
        driver.readAsOnAColdCache();
    driver.run();
    return {writer.lines, host.checkPoints, run.Cancelled, host.readErrors};
}

// Folders of every size around the search's batch and stop-check strides, empty ones,
// hidden entries, links and a folder that cannot be read.
void makeVariedTree(TempTree& tree)
{
    const int sizes[] = {0, 1, 3, 255, 256, 257, 700, 20, 0, 5};
    for (int f = 0; f < 10; ++f) {
        const std::string folder = "f" + std::to_string(f) + (f % 3 == 0 ? "/deeper" : "");
        tree.folder(folder);
        for (int i = 0; i < sizes[f]; ++i)
            tree.file(folder + "/n" + std::to_string(i) + (i % 4 == 0 ? ".txt" : ".dat"), std::string(i % 7, 'x'),
                      TempTree::localTime(2020 + i % 5, 1 + i % 12, 1 + i % 28));
    }
    tree.file("f2/.hidden.txt");
    tree.symlink("f2/link.txt", "n0.txt");
    tree.symlink("f2/dangling.txt", "nowhere");
    tree.folder("f4/locked");
    tree.file("f4/locked/inside.txt");
    ::chmod(tree.path("f4/locked").c_str(), 0);
}

struct OptionCase {
    const char* name;
    std::function<void(lw::ListingOptions&)> set;
};

const OptionCase kOptionCases[] = {
    {"defaults", [](lw::ListingOptions&) {}},
    {"text files, empty folders left out",
     [](lw::ListingOptions& o) {
         o.IncludeFiles = "*.txt";
         o.ExcludeEmpty = true;
     }},
    {"folders only, no hidden", [](lw::ListingOptions& o) {
         o.DirOnly = true;
         o.IncludeHidden = false;
     }},
    {"type names, descending by size", [](lw::ListingOptions& o) {
         o.FileType = true;
         o.SortField = lw::SortBy::Size;
         o.SortOrder = lw::SortDirection::Descending;
     }},
    {"start folder alone", [](lw::ListingOptions& o) { o.IncludeSub = false; }},
};

TEST(ReadAhead, ListsExactlyWhatTheWriterAloneLists)
{
    TempTree tree;
    makeVariedTree(tree);
    for (const OptionCase& option : kOptionCases) {
        lw::ListingOptions options;
        option.set(options);
        const Outcome alone = list(tree.root(), options, 0);
        ASSERT_GT(alone.lines.size(), 3u) << option.name;
        // A cold cache adds readers ahead of the walk and workers up to the disk's share.
        for (const auto& [workers, caches] : {std::pair {1u, Caches::Warm}, {3u, Caches::Warm}, {1u, Caches::Cold}}) {
            const Outcome ahead = list(tree.root(), options, workers, -1, caches);
            const std::string row = std::string(option.name) + ", " + std::to_string(workers) + " workers"
                + (caches == Caches::Cold ? ", cold" : "");
            EXPECT_EQ(ahead.lines, alone.lines) << row;
            EXPECT_EQ(ahead.checkPoints, alone.checkPoints) << row;
            EXPECT_EQ(ahead.readErrors, alone.readErrors) << row;
        }
    }
}

// Cancel at any check point ends the listing where the writer alone ends it: the same
// lines, and not one check point more.
TEST(ReadAhead, CancelEndsTheListingAtTheSameCheckPoint)
{
    TempTree tree;
    makeVariedTree(tree);
    for (const bool typeNames : {false, true}) {
        lw::ListingOptions options;
        options.FileType = typeNames;
        const long total = list(tree.root(), options, 0).checkPoints;
        for (long cancelAfter = 0; cancelAfter < total; cancelAfter += 1 + cancelAfter / 4) {
            const Outcome alone = list(tree.root(), options, 0, cancelAfter);
            ASSERT_TRUE(alone.cancelled);
            for (const Caches caches : {Caches::Warm, Caches::Cold}) {
                const Outcome ahead = list(tree.root(), options, 2, cancelAfter, caches);
                const std::string row = "cancel after " + std::to_string(cancelAfter) + (typeNames ? ", type names" : "")
                    + (caches == Caches::Cold ? ", cold" : "");
                EXPECT_TRUE(ahead.cancelled) << row;
                EXPECT_EQ(ahead.lines, alone.lines) << row;
                EXPECT_EQ(ahead.checkPoints, alone.checkPoints) << row;
            }
        }
    }
}

// A folder whose only match comes after the search's first stop checks: the heading that
// waits for the first match is written only when Cancel has not come before it.
TEST(ReadAhead, CancelBeforeALateFirstMatchWritesNoHeading)
{
    TempTree tree;
    for (int i = 0; i < 300; ++i)
        tree.file(lw::test::numbered("a", i, ".dat"));
    tree.file("late.txt");
    for (int i = 0; i < 300; ++i)
        tree.file(lw::test::numbered("b", i, ".dat"));
    lw::ListingOptions options;
    options.IncludeSub = false;
    options.IncludeFiles = "*.txt";
    const long total = list(tree.root(), options, 0).checkPoints;
    ASSERT_GE(total, 3);
    for (long cancelAfter = 0; cancelAfter < total; ++cancelAfter) {
        const Outcome alone = list(tree.root(), options, 0, cancelAfter);
        const Outcome ahead = list(tree.root(), options, 1, cancelAfter);
        EXPECT_EQ(ahead.lines, alone.lines) << "cancel after " << cancelAfter;
        EXPECT_EQ(ahead.checkPoints, alone.checkPoints) << "cancel after " << cancelAfter;
    }
}

// With few descriptors to spare, a deep tree with side branches is listed in full, every
// folder once and in order, and the workers never hold more than the run's share.
TEST(ReadAhead, DeepTreeWithinALowDescriptorLimit)
{
    TempTree tree;
    constexpr int kLevels = 150;
    lw::test::makeDeepChain(tree.root(), kLevels, 12, "abc");
    for (int i = 0; i < 12; ++i)
        tree.file("side" + std::to_string(i) + "/leaf/g.txt");
    lw::ListingOptions options;
    const Outcome plenty = list(tree.root(), options, 0);

    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int before = lw::test::openDescriptors();
    constexpr rlim_t kLimit = 40; // a budget of 20 folders
    const rlimit low {kLimit, saved.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    int most = before;
    lw::ListingRun run = lw::test::preparedRun(options, tree.root());
    TranscriptWriter writer;
    writer.onRecord = [&] { most = std::max(most, lw::test::openDescriptors()); };
    lw::test::ScriptedHost host;
    lw::ScanDriver driver(run, writer, host, lw::test::fakeTypeName);
    driver.setReadAheadWorkers(3);
    driver.run();
    ::setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_EQ(writer.lines, plenty.lines);
    EXPECT_TRUE(host.readErrors.empty());
    if (before >= 0) {
        EXPECT_LE(most - before, static_cast<int>(kLimit / 2) + 1) << "the folders held and one on its way in";
    }
    lw::test::removeDeepTree(tree.path(lw::test::chainFolderName(0, 12)));
}

// The tree changes all the while it is listed: whatever each folder's search found, the
// counts and totals agree with the records written.
TEST(ReadAhead, TreeChangingUnderTheListingGivesConsistentCounts)
{
    TempTree tree;
    for (int f = 0; f < 40; ++f)
        for (int i = 0; i < 30; ++i)
            tree.file(lw::test::numbered("d", f, "/sub/") + lw::test::numbered("x", i, ".txt"), std::string(i, 'y'));
    std::atomic<bool> done = false;
    std::thread changer([&] {
        for (unsigned round = 0; !done; ++round) {
            const std::string folder = tree.path("d" + std::to_string(round % 40));
            const std::string name = folder + "/churn" + std::to_string(round % 50);
            if (round % 2 == 0) {
                ::mkdir((name + ".dir").c_str(), 0755);
                if (FILE* file = std::fopen((name + ".txt").c_str(), "w")) {
                    std::fputs("12345", file);
                    std::fclose(file);
                }
            } else {
                ::rmdir((folder + "/churn" + std::to_string((round - 1) % 50) + ".dir").c_str());
                ::unlink((folder + "/churn" + std::to_string((round + 25) % 50) + ".txt").c_str());
            }
        }
    });
    for (int run = 0; run < 5; ++run) {
        lw::ListingOptions options;
        const Outcome listed = list(tree.root(), options, 2);
        std::uint64_t records = 0, recordBytes = 0, folderFiles = 0, folderBytes = 0, footers = 0;
        std::uint64_t sinceHeading = 0, bytesSinceHeading = 0;
        for (const std::string& line : listed.lines) {
            if (line.rfind("heading ", 0) == 0) {
                sinceHeading = bytesSinceHeading = 0;
            } else if (line.rfind("footer ", 0) == 0) {
                const auto files = std::stoull(line.substr(line.rfind(' ', line.rfind(' ') - 1) + 1));
                const auto bytes = std::stoull(line.substr(line.rfind(' ') + 1));
                EXPECT_EQ(files, sinceHeading) << line;
                EXPECT_EQ(bytes, bytesSinceHeading) << line;
                folderFiles += files;
                folderBytes += bytes;
                ++footers;
            } else if (line.rfind("totals ", 0) == 0) {
                EXPECT_EQ(line, "totals " + std::to_string(folderFiles) + " " + std::to_string(folderBytes) + " "
                                    + std::to_string(footers));
            } else if (line != "start") {
                const auto size = std::stoull(line.substr(line.find('|', line.find('|') + 1) + 1));
                ++records;
                ++sinceHeading;
                recordBytes += size;
                bytesSinceHeading += size;
            }
        }
        EXPECT_EQ(records, folderFiles);
        EXPECT_EQ(recordBytes, folderBytes);
        EXPECT_GE(footers, 81u); // the start folder and every folder made before the run
        EXPECT_EQ(listed.lines.back().rfind("totals ", 0), 0u);
    }
    done = true;
    changer.join();
}

} // namespace
