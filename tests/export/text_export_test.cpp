/*
 * Exports small temporary trees through exportListing and checks the text that comes back, then
 * drives TextWriter directly with values chosen to fill or overflow its columns. The golden cases
 * compare whole listings, while the other tests pick out one line, a total or the order of the
 * names. No test hands state to another: each builds its own TempTree, except the root folder
 * test, which lists the real "/" of the machine. The expected strings rest on "\r\n" line ends, an
 * empty line before the first folder and fixed column widths, so a change of layout must be
 * carried through here as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "export/text_writer.h"
#include "support/export_fixture.h"
#include "support/golden.h"
#include "support/temp_tree.h"

namespace {

using lw::ListingOptions;
using lw::test::TempTree;

// One listing to compare: `change` edits options that start at their defaults, and `name` plus
// ".txt" picks the golden file, so renaming a case means renaming its file.
struct GoldenCase {
    const char* name;
    std::function<void(ListingOptions&)> change;
};

TEST(TextExport, MatchesTheGoldenListings)
{
    TempTree tree;
    lw::test::buildSampleTree(tree);
    const GoldenCase cases[] = {
        {"default", [](ListingOptions&) {}},
        {"all_columns", [](ListingOptions& o) { o.ShortName = o.FileType = true; }},
        {"no_columns", [](ListingOptions& o) { o.LongName = o.FileSize = o.FileDate = o.FileAttr = false; }},
        {"short_and_type_only", [](ListingOptions& o) { o.LongName = o.FileSize = o.FileDate = o.FileAttr = false; o.ShortName = o.FileType = true; }},
        {"size_date_attr_only", [](ListingOptions& o) { o.LongName = false; }},
        {"dirs_only", [](ListingOptions& o) { o.DirOnly = true; }},
        {"dirs_only_tree", [](ListingOptions& o) { o.DirOnly = o.Tree = true; o.IncludeHidden = false; o.ExcludeEmpty = true; }},
        {"include_txt", [](ListingOptions& o) { o.IncludeFiles = " *.txt "; }},
        {"exclude_empty_no_hidden", [](ListingOptions& o) { o.ExcludeEmpty = true; o.IncludeHidden = false; o.FileDate = false; }},
        {"exclude_with_folder_part", [](ListingOptions& o) { o.ExcludeFiles = "deep/*.tmp;*.c"; }},
        {"date_range_levels", [](ListingOptions& o) { o.DateRange = true; o.FromDate = "03/01/2024"; o.ToDate = "03/31/2024"; o.Levels = 1; }},
        {"no_subdirs_page_header", [](ListingOptions& o) { o.IncludeSub = false; o.PageHeader = true; }},
        {"empty_include", [](ListingOptions& o) { o.IncludeFiles = ""; }},
    };
    for (const auto& c : cases) {
        // New options for each case, so that a column switched off by one case is not still off in
        // the next; only the tree is shared.
        ListingOptions options;
        c.change(options);
        lw::test::expectGolden("text", std::string(c.name) + ".txt", lw::test::exportListing(options, tree.root(), lw::ExportFormat::Text, nullptr, lw::test::usLocale(), "Delivered to Quillon"), tree.root());
    }
}

// The names of the file lines of the first folder, in listing order.
std::vector<std::string> listedNames(const std::string& listing)
{
    std::vector<std::string> names;
    // The first empty line followed by "/" ends the heading. Adding 4 steps over both line ends to
    // the folder's own line, and the next line end plus 2 is the start of its first file. The
    // listing must therefore hold a folder heading, and an empty line after the files, which is
    // what ends the loop.
    std::size_t pos = listing.find("\r\n\r\n/");
    pos = listing.find("\r\n", pos + 4) + 2;
    while (true) {
        const auto end = listing.find("\r\n", pos);
        const std::string line = listing.substr(pos, end - pos);
        if (line.empty())
            break;
        // Takes the first column up to its first blank, so the names under test must hold no
        // blanks and a name column must come first.
        names.push_back(line.substr(0, line.find(' ')));
        pos = end + 2;
    }
    return names;
}

// The expected names for one sort field. Descending is checked as the exact reverse, so ties must
// turn round too: b.txt and c have equal attributes, and c comes first when descending.
struct SortCase {
    lw::SortBy field;
    std::vector<std::string> ascending;
};

TEST(TextExport, OrdersFilesByEachSortFieldBothWays)
{
    TempTree tree;
    // Sizes, dates and names disagree on purpose, so that a wrong sort field shows. By size the
    // order is 5, 20, 300, 1000 bytes (.d.txt, A.mp3, b.txt, c); by date it is January 1 to 4
    // (A.mp3, c, b.txt, .d.txt). Mode 0444 gives A.mp3 its R and the leading dot gives .d.txt its
    // H.
    tree.file("b.txt", std::string(300, 'b'), TempTree::localTime(2024, 1, 3, 10, 0));
    tree.file("A.mp3", std::string(20, 'a'), TempTree::localTime(2024, 1, 1, 10, 0), 0444);
    tree.file("c", std::string(1000, 'c'), TempTree::localTime(2024, 1, 2, 10, 0));
    tree.file(".d.txt", "ddddd", TempTree::localTime(2024, 1, 4, 10, 0));
    const SortCase cases[] = {
        {lw::SortBy::ShortName, {".d.txt", "A.mp3", "b.txt", "c"}},
        {lw::SortBy::LongName, {".d.txt", "A.mp3", "b.txt", "c"}},
        {lw::SortBy::Extension, {"c", "A.mp3", ".d.txt", "b.txt"}},   // extension first; no extension sorts first
        {lw::SortBy::FileType, {"c", "A.mp3", ".d.txt", "b.txt"}},    // type name, then the name
        {lw::SortBy::Size, {".d.txt", "A.mp3", "b.txt", "c"}},
        {lw::SortBy::DateTime, {"A.mp3", "c", "b.txt", ".d.txt"}},
        {lw::SortBy::Attributes, {"b.txt", "c", ".d.txt", "A.mp3"}},  // no letters, H, R
    };
    for (const auto& c : cases) {
        for (const auto order : {lw::SortDirection::Ascending, lw::SortDirection::Descending}) {
            ListingOptions options;
            options.IncludeSub = false;
            // Without this column a sort by short name would fall back to the long name, and the
            // ShortName case would test nothing of its own.
            options.ShortName = true;
            options.SortField = c.field;
            options.SortOrder = order;
            auto expected = c.ascending;
            if (order == lw::SortDirection::Descending)
                std::reverse(expected.begin(), expected.end());
            EXPECT_EQ(listedNames(lw::test::exportListing(options, tree.root())), expected) << "field " << static_cast<int>(c.field) << " order " << static_cast<int>(order);
        }
    }
}

TEST(TextExport, NameSortFallsBackWhenItsColumnIsHidden)
{
    TempTree tree;
    tree.file("a.txt");
    ListingOptions options;
    // Each name field gives way to the other when its own column is off. The second check shows
    // that this happens even when the other column is off as well.
    options.SortField = lw::SortBy::ShortName; // its column is off
    EXPECT_NE(lw::test::exportListing(options, tree.root()).find("Sorted by Long Name"), std::string::npos);
    options.LongName = false;
    options.SortField = lw::SortBy::LongName; // both name columns off
    EXPECT_NE(lw::test::exportListing(options, tree.root()).find("Sorted by Short Name"), std::string::npos);
}

TEST(TextExport, TotalsStayExactBeyondFourGibibytes)
{
    TempTree tree;
    // 5 GiB is 5,368,709,120 and 3 GiB + 7 is 3,221,225,479, together 8,589,934,599, or 2^33 + 7.
    // A total kept in 32 bits would come out as 7.
    tree.sparseFile("big1.bin", 5ull << 30);
    tree.sparseFile("sub/big2.bin", (3ull << 30) + 7);
    ListingOptions options;
    options.DirOnly = true;
    const std::string listing = lw::test::exportListing(options, tree.root());
    EXPECT_NE(listing.find("Total: 2 directories;  2 files;  8,589,934,599 bytes"), std::string::npos) << listing;
    // The folder's own line counts only the files directly in it, so big2.bin in sub is left out
    // here. The count is right-aligned in 6 columns: five blanks and the 1.
    EXPECT_NE(listing.find("     1 file  5,368,709,120 bytes"), std::string::npos);
}

TEST(TextExport, RootStartFolderKeepsItsSlash)
{
    ListingOptions options;
    options.IncludeSub = false;
    // A pattern that should match nothing keeps the result the same whatever the machine has in
    // its root folder. The heading must join "/" and the pattern with one slash, not two.
    options.IncludeFiles = "no-such-name-*.xyz";
    const std::string listing = lw::test::exportListing(options, "/");
    EXPECT_EQ(listing.substr(0, listing.find("\r\n")), "Directory of: /no-such-name-*.xyz");
    EXPECT_NE(listing.find("Total: 0 files;  0 bytes"), std::string::npos);

    options.IncludeFiles = "*.*";
    options.IncludeSub = true;
    // Bounds the walk, since this lists the real root folder of the machine.
    options.Levels = 1;
    options.DirOnly = true;
    options.Tree = true;
    const std::string tree = lw::test::exportListing(options, "/");
    const auto firstFolder = tree.find("\r\n\r\n") + 4;
    // 51 characters are compared: the slash, 49 blanks of padding and one more blank. An empty
    // name in place of "/" would fail on the first of them.
    EXPECT_EQ(tree.substr(firstFolder, 51), "/" + std::string(49, ' ') + " ");
}

TEST(TextExport, CancelEndsTheFileWhereItStopped)
{
    TempTree tree;
    tree.file("a/1.txt");
    tree.file("a/2.txt");
    tree.file("b/3.txt");
    ListingOptions options;
    // Cancel at each check point in turn: in the walk, between folders and between records.
    for (long after = 0; after < 40; ++after) {
        // A new host for each run, because it counts its check points from zero and cancels once
        // `after` of them have passed.
        lw::test::ScriptedHost host(after);
        const std::string listing = lw::test::exportListing(options, tree.root(), lw::ExportFormat::Text, &host);
        // No more check points than `after` means the cancel never came, so this listing is
        // complete and the checks below do not apply. The limit of 40 only bounds the loop.
        if (host.checkPoints <= after)
            break; // ran to the end
        // Totals would make a partial listing look like a finished one.
        EXPECT_EQ(listing.find("Total:"), std::string::npos) << after;
        EXPECT_EQ(host.status, " Export canceled");
        EXPECT_FALSE(host.cancelOffered);
        // Every line written is complete.
        EXPECT_TRUE(listing.size() < 2 || listing.substr(listing.size() - 2) == "\r\n") << after;
    }
}

// Columns are padded but never cut short of their width: a value that fills its column keeps
// one blank before the next, taken from that one's padding where it has some; values that fit
// leave the columns where they are.
TEST(TextExport, ValuesThatFillTheirColumnsStayApart)
{
    const std::string twenty = "twenty-characters.md";
    // `columns` picks the columns, `fill` sets the record and `line` is the whole output without
    // its line end. With a short name of exactly 15, the line is 15 + 1 + 15 + 74 = 105 characters
    // before the size, the same 105 as for "a.txt" and its 100 blanks, so the size column does not
    // move.
    struct Case {
        const char* what;
        std::function<void(ListingOptions&)> columns;
        std::function<void(lw::FileRecord&)> fill;
        std::string line;
    } cases[] = {
        {"a short name wider than 15", [](ListingOptions& o) { o.ShortName = true; o.FileSize = o.FileDate = o.FileAttr = false; },
         [&](lw::FileRecord& r) { r.ShortName = twenty; r.LongName = twenty; }, twenty + " " + twenty + std::string(105 - 20 - 1, ' ')},
        // The blank comes out of the long name's padding: the size column stays in its place.
        {"a short name of exactly 15", [](ListingOptions& o) { o.ShortName = true; o.FileDate = o.FileAttr = false; },
         [&](lw::FileRecord& r) { r.ShortName = "fifteen-chars.c"; r.LongName = "fifteen-chars.c"; r.Size = 7; },
         "fifteen-chars.c fifteen-chars.c" + std::string(90 - 15 - 1, ' ') + std::string(14, ' ') + "7"},
        {"a long name cut to its width", [](ListingOptions& o) { o.FileType = true; o.FileSize = o.FileDate = o.FileAttr = false; },
         [&](lw::FileRecord& r) { r.LongName = std::string(130, 'n'); r.TypeName = "Text Document"; }, std::string(94, 'n') + " Text Document" + std::string(12 - 1, ' ')},
        {"a type cut to its width, a size wider than its column",
         [](ListingOptions& o) { o.LongName = o.FileDate = o.FileAttr = false; o.FileType = true; },
         [&](lw::FileRecord& r) { r.TypeName = std::string(30, 't'); r.Size = 1234567890123456789; }, std::string(25, 't') + " 1,234,567,890,123,456,789"},
        {"values that fit", [](ListingOptions& o) { o.FileDate = o.FileAttr = false; }, [&](lw::FileRecord& r) { r.LongName = "a.txt"; r.Size = 5; },
         "a.txt" + std::string(105 - 5, ' ') + std::string(14, ' ') + "5"},
    };
    TempTree scratch;
    for (const Case& c : cases) {
        lw::ListingRun run;
        c.columns(run.Options);
        {
            lw::OutputFile out(scratch.path("list.txt"));
            lw::TextWriter writer(out);
            lw::FileRecord record;
            c.fill(record);
            writer.writeFileRecord(run, "/data/", record, {});
            // Closed before the file is read back, so that the whole line is in it.
            out.close();
        }
        EXPECT_EQ(lw::test::readWholeFile(scratch.path("list.txt")), c.line + "\r\n") << c.what;
    }

    // A directories-only path wider than its 60 columns, and a file count wider than its 6.
    lw::ListingRun run;
    run.Options.DirOnly = true;
    run.FolderFiles = 1234567;
    run.FolderBytes = 89;
    const std::string folder = "/" + std::string(70, 'd');
    {
        lw::OutputFile out(scratch.path("list.txt"));
        lw::TextWriter writer(out);
        // In a directories-only listing, heading and footer make up one line: the heading writes
        // the path without its last slash and no line end, and the footer adds the counts and ends
        // the line. The path has 71 characters for 60 columns and the count 9 for 6, yet both stay
        // whole with a blank between them.
        writer.writeFolderHeading(run, folder + "/");
        writer.writeFolderFooter(run, folder + "/");
        out.close();
    }
    EXPECT_EQ(lw::test::readWholeFile(scratch.path("list.txt")), folder + " 1,234,567 files" + std::string(11, ' ') + "89 bytes\r\n");
}

} // namespace
