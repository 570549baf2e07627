/*
 * Runs whole listings through the scan driver and compares their transcripts: runs with several
 * workers against a run with one, and a run under a low descriptor limit against one under the
 * usual limit. The last test lists a tree that a second thread keeps altering; no transcript can
 * be foretold there, so it checks that counts and records agree and that the listing is complete.
 */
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
#include "transcript_writer.h"

namespace {

using lw::test::TempTree;
using lw::test::TranscriptWriter;

// What is left of a run once its writer and host are gone; two runs over an unchanged tree can be
// compared through it.
struct Outcome {
    std::vector<std::string> lines;
    bool cancelled = false;
    std::vector<std::string> readErrors;
};

// Makes one complete run with a fresh writer and host, so nothing carries over between calls. The
// number of workers has to be set before run(), and the cancelled flag is read from the run after
// it.
Outcome list(const std::string& folder, const lw::ListingOptions& options, unsigned workers)
{
    lw::ListingRun run = lw::test::preparedRun(options, folder);
    TranscriptWriter writer;
    lw::test::ScriptedHost host;
    lw::ScanDriver driver(run, writer, host, lw::test::fakeTypeName);
    driver.setReadAheadWorkers(workers);
    driver.run();
    return {writer.lines, run.Cancelled, host.readErrors};
}

// Folders of every size around the search's batch and stop-check strides, empty ones,
// hidden entries, links and a folder that cannot be read.
void makeVariedTree(TempTree& tree)
{
    // Indexed by folder number: 255, 256 and 257 sit just below, at and above a stride of 256, and
    // 700 spans several.
    const int sizes[] = {0, 1, 3, 255, 256, 257, 700, 20, 0, 5};
    for (int f = 0; f < 10; ++f) {
        // Folders 0, 3, 6 and 9 keep their files one level down, so f3 itself holds no files while
        // f3/deeper holds 255.
        const std::string folder = "f" + std::to_string(f) + (f % 3 == 0 ? "/deeper" : "");
        tree.folder(folder);
        // Contents are 0 to 6 bytes long, so a sort by size meets many ties: n0 and n7 are both
        // empty.
        for (int i = 0; i < sizes[f]; ++i)
            tree.file(folder + "/n" + std::to_string(i) + (i % 4 == 0 ? ".txt" : ".dat"), std::string(i % 7, 'x'),
                      TempTree::localTime(2020 + i % 5, 1 + i % 12, 1 + i % 28));
    }
    tree.file("f2/.hidden.txt");
    tree.symlink("f2/link.txt", "n0.txt");
    tree.symlink("f2/dangling.txt", "nowhere");
    // The file inside is made before the rights are taken away, because afterwards only a
    // privileged user could add it. Root can still read the folder; the test holds either way, as
    // it compares runs made by the same user.
    tree.folder("f4/locked");
    tree.file("f4/locked/inside.txt");
    ::chmod(tree.path("f4/locked").c_str(), 0);
}

// Each case changes only the options it names, starting from the defaults; the name labels
// failures.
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

// However many workers search ahead, and in whatever order they finish, the writer lists
// the folders in their order, each folder's records whole.
TEST(ReadAhead, ListsTheSameWhateverTheNumberOfWorkers)
{
    TempTree tree;
    makeVariedTree(tree);
    for (const OptionCase& option : kOptionCases) {
        lw::ListingOptions options;
        option.set(options);
        const Outcome one = list(tree.root(), options, 1);
        // Guards the measure itself: two transcripts that were both empty or cut short would agree
        // and prove nothing.
        ASSERT_GT(one.lines.size(), 3u) << option.name;
        EXPECT_FALSE(one.cancelled) << option.name;
        EXPECT_EQ(one.lines.back().rfind("totals ", 0), 0u) << option.name;
        for (const unsigned workers : {2u, 5u}) {
            const Outcome many = list(tree.root(), options, workers);
            EXPECT_EQ(many.lines, one.lines) << option.name << ", " << workers << " workers";
            // Read errors are compared as a sequence, so they too must come in the same order for
            // any of these worker counts.
            EXPECT_EQ(many.readErrors, one.readErrors) << option.name << ", " << workers << " workers";
        }
    }
}

// With few descriptors to spare the window is a handful of folders: a deep tree with side
// branches is listed in full, every folder once and in order, and the workers never hold
// more than the run's share.
TEST(ReadAhead, DeepTreeWithinALowDescriptorLimit)
{
    TempTree tree;
    constexpr int kLevels = 150;
    lw::test::makeDeepChain(tree.root(), kLevels, 12, "abc");
    // Adds 24 folders to the chain's 150; with the start folder that makes 175, far more than the
    // 20 that may be held at once.
    for (int i = 0; i < 12; ++i)
        tree.file("side" + std::to_string(i) + "/leaf/g.txt");
    lw::ListingOptions options;
    // Listed before the limit is lowered, as the measure for the run under the limit.
    const Outcome plenty = list(tree.root(), options, 3);

    // The process already holds descriptors of its own, so only the growth over this number is
    // charged to the run.
    const int before = lw::test::openDescriptors();
    ASSERT_GE(before, 0) << "no /proc/self/fd here: the descriptors a run holds cannot be counted";
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    constexpr rlim_t kLimit = 40; // a budget of 20 folders
    // Only the soft limit goes down; the hard limit stays, so the old value can be put back
    // without special rights.
    const rlimit low {kLimit, saved.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    int most = before;
    lw::ListingRun run = lw::test::preparedRun(options, tree.root());
    TranscriptWriter writer;
    // Samples the count at each record written, while the run is under way; the highest sample is
    // what gets checked.
    writer.onRecord = [&] { most = std::max(most, lw::test::openDescriptors()); };
    lw::test::ScriptedHost host;
    lw::ScanDriver driver(run, writer, host, lw::test::fakeTypeName);
    driver.setReadAheadWorkers(3);
    driver.run();
    ::setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_EQ(writer.lines, plenty.lines);
    EXPECT_TRUE(host.readErrors.empty());
    // With a limit of 40 this allows 20 folders and one more, 21 descriptors above the starting
    // count.
    EXPECT_LE(most - before, static_cast<int>(kLimit / 2) + 1) << "the folders held and one on its way in";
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
    // Shared by both threads: this one sets it, the changer reads it before each round.
    std::atomic<bool> done = false;
    std::thread changer([&] {
        for (unsigned round = 0; !done; ++round) {
            const std::string folder = tree.path("d" + std::to_string(round % 40));
            const std::string name = folder + "/churn" + std::to_string(round % 50);
            if (round % 2 == 0) {
                ::mkdir((name + ".dir").c_str(), 0755);
                // The same folder and name come round every 200 rounds. Opening with "w" then
                // empties the existing file, and the five bytes normally reach it at fclose, so
                // its size can change while it is being listed.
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
    // Repeated because each run meets the changes at different moments.
    for (int run = 0; run < 5; ++run) {
        lw::ListingOptions options;
        const Outcome listed = list(tree.root(), options, 2);
        lw::test::expectCountsAgreeWithRecords(listed.lines, "run " + std::to_string(run));
        const auto footers = std::count_if(listed.lines.begin(), listed.lines.end(),
                                           [](const std::string& line) { return line.rfind("footer ", 0) == 0; });
        // 40 "d" folders, a "sub" in each and the start folder make 81. Folders added meanwhile
        // can only raise the number, hence at least.
        EXPECT_GE(footers, 81); // the start folder and every folder made before the run
        EXPECT_EQ(listed.lines.back().rfind("totals ", 0), 0u);
    }
    // Must come before join(), as the changer's loop ends only on this flag. The checks in the
    // loop above do not return early: leaving without the join would destroy a running thread's
    // object and end the process.
    done = true;
    changer.join();
}

} // namespace
