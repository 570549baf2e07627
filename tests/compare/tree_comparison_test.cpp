/*
 * Feeds a hand-made listing to a TreeComparison and checks the differences it reports against a
 * small catalogue. compare() writes the catalogue text to a temporary folder, opens it, passes
 * folder headings and file records in listing order, and calls finish() before it looks at the
 * results. The tests vary only names, sizes, hashes and hash notes, so each expected difference
 * has a single cause.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "compare/tree_comparison.h"
#include "support/temp_tree.h"

namespace {

const std::string kHashA(64, 'a');
const std::string kHashB(64, 'b');

// A catalogue written by hand: what a hashed listing would hold of two folders.
std::string catalogueText()
{
    // The sums must agree with the records: two files, 5 + 9 = 14 bytes. A record with the same
    // name, size, time and hash as here counts as unchanged.
    return R"({"kind":"run","format":1,"program":"listwright","version":"x","startFolder":"/t/","options":{}})" "\n"
           R"({"kind":"folder","path":""})" "\n"
           R"({"kind":"file","path":"kept.txt","name":"kept.txt","type":"file","size":5,"modifiedNs":7,"sha256":")" + kHashA + "\"}\n"
           R"({"kind":"file","path":"old name.txt","name":"old name.txt","type":"file","size":9,"modifiedNs":8,"sha256":")" + kHashB + "\"}\n"
           R"({"kind":"folderEnd","path":"","files":2,"bytes":14})" "\n"
           R"({"kind":"totals","folders":1,"files":2,"bytes":14,"readErrors":0,"unreadFolders":0})" "\n";
}

lw::FileRecord record(const std::string& name, std::uint64_t size, std::int64_t nanoseconds, const std::string& hash,
                      const std::string& note = "")
{
    lw::FileRecord r;
    r.LongName = name;
    r.Size = size;
    r.Facts.mode = 0100644;
    // Splits the time into whole seconds and the rest: 7 gives 0 s and 7 ns. Callers pass
    // non-negative values, as the rest is stored unsigned.
    r.Facts.modified = {static_cast<std::time_t>(nanoseconds / 1000000000), static_cast<std::uint32_t>(nanoseconds % 1000000000)};
    r.Sha256 = hash;
    r.HashNote = note;
    return r;
}

// The folder is relative to "/t/": empty for the start folder, otherwise ending in a slash, since
// compare() only joins the strings.
struct Listed {
    std::string folder;
    std::vector<lw::FileRecord> files;
};

std::vector<lw::Difference> compare(const std::vector<Listed>& listing)
{
    lw::test::TempTree scratch;
    scratch.file("catalogue.json", catalogueText());
    lw::CatalogueReader catalogue(scratch.path("catalogue.json"));
    std::vector<lw::Difference> found;
    lw::TreeComparison comparison(catalogue, {}, [&found](lw::Difference&& d) { found.push_back(std::move(d)); });
    lw::ListingRun run;
    run.StartFolder = "/t/";
    for (const Listed& folder : listing) {
        comparison.writeFolderHeading(run, "/t/" + folder.folder);
        for (const lw::FileRecord& file : folder.files)
            comparison.writeFileRecord(run, "/t/" + folder.folder, file, {});
    }
    // Only after the last folder can a missing file be told from one that moved to a folder still
    // to come.
    comparison.finish();
    // Sorting by path lets the tests index the results whatever order they were reported in.
    std::stable_sort(found.begin(), found.end(), [](const lw::Difference& a, const lw::Difference& b) { return a.path < b.path; });
    return found;
}

// Only a hash tells these apart from a plain removal and addition, or from no change.
TEST(TreeComparison, HashesShowMovesAndChangedContent)
{
    const auto moved = compare({{"", {record("kept.txt", 5, 7, kHashA)}}, {"new/", {record("new name.txt", 9, 8, kHashB)}}});
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].kind, lw::Difference::Kind::Added);
    EXPECT_TRUE(moved[0].folder);
    EXPECT_EQ(moved[0].path, "new/");
    EXPECT_EQ(moved[1].kind, lw::Difference::Kind::Moved);
    EXPECT_EQ(moved[1].path, "old name.txt");
    EXPECT_EQ(moved[1].toPath, "new/new name.txt");

    // A byte changed with size and time kept.
    const auto changed = compare({{"", {record("kept.txt", 5, 7, kHashB), record("old name.txt", 9, 8, kHashB)}}});
    // The second file matches in full and yields nothing, although the first now has the same
    // hash.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].kind, lw::Difference::Kind::Changed);
    EXPECT_EQ(changed[0].path, "kept.txt");

    // A listing without hashes cannot check the catalogue's: no change claimed, no move made.
    const auto unhashed = compare({{"", {record("kept.txt", 5, 7, ""), record("renamed.txt", 9, 8, "")}}});
    // Size 9 and time 8 match the missing file, yet without a hash that is not enough to pair the
    // two.
    ASSERT_EQ(unhashed.size(), 2u);
    EXPECT_EQ(unhashed[0].kind, lw::Difference::Kind::Removed);
    EXPECT_EQ(unhashed[0].path, "old name.txt");
    EXPECT_EQ(unhashed[1].kind, lw::Difference::Kind::Added);
    EXPECT_EQ(unhashed[1].path, "renamed.txt");
}

// A hash in doubt checks nothing: the file is reported with its content unchecked, never as
// the same, whichever side had the doubt; other facts are still compared.
TEST(TreeComparison, ContentInDoubtIsNotChecked)
{
    const auto doubted = compare({{"", {record("kept.txt", 5, 7, kHashB, "changed while hashed"), record("old name.txt", 9, 8, kHashB)}}});
    // The hashes differ, but the note keeps that from counting as a change.
    ASSERT_EQ(doubted.size(), 1u);
    EXPECT_EQ(doubted[0].kind, lw::Difference::Kind::Unchecked);
    EXPECT_EQ(doubted[0].side, lw::Difference::Side::Folder);
    EXPECT_EQ(doubted[0].reason, "its content was not checked: changed while hashed");

    const auto grown = compare({{"", {record("kept.txt", 6, 7, "", "unreadable"), record("old name.txt", 9, 8, kHashB)}}});
    // Size 6 against 5 is a certain change, so it outranks the unchecked content; the reason still
    // tells of the doubt.
    ASSERT_EQ(grown.size(), 1u);
    EXPECT_EQ(grown[0].kind, lw::Difference::Kind::Changed);
    ASSERT_EQ(grown[0].changes.size(), 1u);
    EXPECT_EQ(grown[0].changes[0].fact, "size");
    EXPECT_FALSE(grown[0].reason.empty());
}

} // namespace
