#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/directory_entries.h"
#include "scan/split_search.h"
#include "support/temp_tree.h"

namespace {

using lw::test::TempTree;

// Everything a search tells its caller, in order, and how it ended.
struct Transcript {
    std::vector<std::string> events;
    bool stopped = false;

    bool operator==(const Transcript&) const = default;
};

// Stops at the given stop check or match, counting from 1; never with 0.
struct StopAt {
    long check = 0;
    long match = 0;
};

template <typename Search>
Transcript run(Search&& search, StopAt stopAt)
{
    Transcript transcript;
    long checks = 0;
    long matches = 0;
    const lw::SearchOutcome outcome = search(
        [&](const lw::FoundFile& file) {
            transcript.events.push_back("match " + std::string(file.name) + " " + std::to_string(file.size));
            return ++matches != stopAt.match;
        },
        [&] {
            transcript.events.push_back("check");
            return ++checks == stopAt.check;
        });
    transcript.stopped = outcome.stopped;
    EXPECT_EQ(outcome.error, 0);
    return transcript;
}

// The folder's entries as the walk keeps them for its search.
std::string keptEntriesOf(int folder)
{
    std::string kept;
    lw::DirectoryEntries entries(folder, false);
    while (const auto* entry = entries.next())
        kept.append(reinterpret_cast<const char*>(entry), entry->d_reclen);
    return kept;
}

// One search or the same folder's in parts: the caller cannot tell them apart, whether it
// lets them run to the end or stops them at a check or at a match.
TEST(SplitSearch, TellsWhatOneSearchTells)
{
    TempTree tree;
    // Not every entry matches, so stop checks fall between matches as well as before them.
    for (int i = 0; i < 1500; ++i)
        tree.file(lw::test::numbered("f", i, i % 3 == 0 ? ".txt" : ".dat"), std::string(i % 5, 'x'));
    const int fd = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::string kept = keptEntriesOf(fd);

    lw::SearchCriteria criteria;
    criteria.includeMasks.emplace_back("*.txt");
    const lw::FileSearch search(criteria);
    lw::SearchFolder where;
    where.descriptor = fd;
    const std::string path = tree.root() + "/";
    where.path = path;
    where.keptEntries = kept;

    const lw::SplitSearch split(search, 2 * lw::FileSearch::kEntriesPerStopCheck);
    ASSERT_EQ(split.partsOf(kept).size(), 3u); // 1,502 entries in parts of 512
    EXPECT_TRUE(split.worthSplitting(kept));
    EXPECT_FALSE(lw::SplitSearch(search, 1502).worthSplitting(kept));
    EXPECT_TRUE(lw::SplitSearch(search, 1501).worthSplitting(kept));
    const auto whole = [&](const auto& onMatch, const auto& stop) { return search.search(where, onMatch, stop); };
    const auto inParts = [&](const auto& onMatch, const auto& stop) { return split.search(where, onMatch, stop); };

    const Transcript full = run(whole, {});
    ASSERT_FALSE(full.stopped);
    ASSERT_EQ(std::count(full.events.begin(), full.events.end(), "check"), 5);
    EXPECT_EQ(run(inParts, {}), full);
    for (const long check : {1, 2, 3, 4, 5}) {
        const Transcript stopped = run(whole, {check, 0});
        ASSERT_TRUE(stopped.stopped);
        EXPECT_EQ(run(inParts, {check, 0}), stopped) << "stopped at check " << check;
    }
    for (const long match : {1, 170, 171, 172, 341, 342, 500}) {
        const Transcript stopped = run(whole, {0, match});
        ASSERT_TRUE(stopped.stopped) << match;
        EXPECT_EQ(run(inParts, {0, match}), stopped) << "stopped at match " << match;
    }
    ::close(fd);
}

// A match handler may throw, as the writer does on a full disk: the error reaches the
// caller with the other thread stopped and joined, whether it came in a part the caller
// searched or in one the other thread searched. Without the join, the program ends in
// std::terminate.
TEST(SplitSearch, AMatchHandlerThrowingLeavesNoThreadBehind)
{
    TempTree tree;
    for (int i = 0; i < 3000; ++i)
        tree.file(lw::test::numbered("f", i, ".txt"));
    const int fd = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::string kept = keptEntriesOf(fd);
    lw::SearchCriteria criteria;
    criteria.includeMasks.emplace_back("*.*");
    const lw::FileSearch search(criteria);
    lw::SearchFolder where;
    where.descriptor = fd;
    where.keptEntries = kept;
    const lw::SplitSearch split(search, 2 * lw::FileSearch::kEntriesPerStopCheck);
    ASSERT_GE(split.partsOf(kept).size(), 4u);
    // The first match is in the caller's own part; the 600th in the other thread's first.
    for (const long failingMatch : {1, 600, 1100}) {
        long matches = 0;
        EXPECT_THROW(split.search(
                         where,
                         [&](const lw::FoundFile&) {
                             if (++matches == failingMatch)
                                 throw std::runtime_error("No space left on device");
                             return true;
                         },
                         [] { return false; }),
                     std::runtime_error)
            << failingMatch;
    }
    ::close(fd);
}

} // namespace
