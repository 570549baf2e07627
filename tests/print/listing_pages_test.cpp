#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

#include "details/detail_lines.h"
#include "print/page_test_support.h"
#include "support/ram_sparse_folder.h"
#include "support/temp_tree.h"

namespace {

using lw::ListingOptions;
using lw::test::DrawnItem;
using lw::test::describeTexts;
using lw::test::printListing;
using lw::test::PrintRequest;
using lw::test::TempTree;

// The modification time the listed files show. It is 18 characters long, but its column is 950
// wide, 19 characters, which leaves room for a two-digit hour.
const std::string kMarch14 = "03/14/2024  2:05pm";

// The plain layout the other tests vary. An expected line reads page, y, x, B for bold or R for
// regular, and the text, with the tree's own path replaced by ROOT. After a folder's count line
// the next folder starts 240 lower, and the grand total comes 360 below the last count.
TEST(ListingPages, FirstPageOfAFileListing)
{
    TempTree tree;
    tree.file("b.txt", std::string(1234, 'b'));
    // Made after b.txt but expected before it, so the order on the page comes from the sort and
    // not from creation.
    tree.file("a.txt", "aaaaa");
    tree.file("sub/c.txt", "ccccccc");
    const auto printed = printListing(ListingOptions {}, tree.root());

    // Long name at the margin; size right-aligned to 300 + 2310 + 90 + 650; date and
    // attributes after it, each column followed by the gap.
    const std::vector<std::string> expected = {
        "1 300 300 B Directory of ROOT/*.*",
        "1 420 300 B Page 1     12/15/2026  9:30am     Sorted by Long Name",
        "1 540 300 B Levels: All     Date: Modified     ",
        "1 780 300 B ROOT",
        "1 900 300 R a.txt",
        "1 900 3300 R 5",
        "1 900 3440 R " + kMarch14,
        "1 900 4480 R     ",
        "1 1020 300 R b.txt",
        "1 1020 3100 R 1,234",
        "1 1020 3440 R " + kMarch14,
        "1 1020 4480 R     ",
        "1 1140 300 B 2 files;  1,239 bytes",
        "1 1380 300 B ROOT/sub",
        "1 1500 300 R c.txt",
        "1 1500 3300 R 7",
        "1 1500 3440 R " + kMarch14,
        "1 1500 4480 R     ",
        "1 1620 300 B 1 file;  7 bytes",
        "1 1980 300 B Total: 2 directories;  3 files;  1,246 bytes",
    };
    EXPECT_EQ(describeTexts(printed.canvas, tree.root()), expected);
    EXPECT_EQ(printed.outcome, lw::PrintOutcome::Completed);
    EXPECT_EQ(printed.run.PageNumber, 1);
    // Shading is off unless PrintShade is set, so no band may be drawn.
    EXPECT_TRUE(printed.canvas.bands().empty());
}

TEST(ListingPages, CountsUseTheLocaleSeparatorAndDirectoryCountsNone)
{
    TempTree tree;
    // With the start folder these make 1002 directories. That is enough for a thousands separator,
    // and the total line must still show the number without one.
    for (int i = 0; i < 1001; ++i)
        tree.folder(lw::test::numbered("d", i));
    // Sparse, so the file has a size of eleven digits without taking that much disk space.
    tree.sparseFile("d0/big", 12345678901ull);
    ListingOptions options;
    options.DirOnly = true;
    PrintRequest request;
    request.locale = lw::test::germanLocale();
    const auto printed = printListing(options, tree.root(), request);
    // The byte total ends where the widest (20 digits, " bytes") would reach the right edge.
    EXPECT_EQ(printed.canvas.find("12.345.678.901 bytes").x, 4680 - 32 * 50);
    // The count column is 19 characters wide and ends a gap before the byte column. 32 characters
    // of 50 put the byte column at 4680 - 1600 = 3080, so the count stands at 3080 - 90 - 950 =
    // 2040.
    EXPECT_EQ(printed.canvas.find("1 file").x, 4680 - 32 * 50 - 90 - 19 * 50);
    const auto texts = printed.canvas.texts();
    EXPECT_EQ(texts.back().text, "Total: 1002 directories;  1 files;  12.345.678.901 bytes");
    EXPECT_EQ(texts.back().page, printed.run.PageNumber);
}

TEST(ListingPages, ByteTotalsBeyondSixtyFourBitsArePrintedWhole)
{
    // Eleven files of 2^63 - 1 bytes: 21 digits, wider than the column made for 64 bits.
    const lw::test::RamSparseFolder folder(11, INT64_MAX);
    // Where such a folder cannot be set up, the test is skipped with the reason, not failed.
    if (!folder.failure().empty())
        GTEST_SKIP() << folder.failure();
    ListingOptions options;
    options.DirOnly = true;
    const auto printed = printListing(options, folder.root());
    // 11 * 9,223,372,036,854,775,807. With its separators and " bytes" this is 33 characters, one
    // more than the 32 the byte column holds, which is why it needs a line of its own.
    const std::string total = "101,457,092,405,402,533,877 bytes";
    // The folder's line holds its count; the total goes under it, ending at the right edge.
    const auto count = printed.canvas.find("11 files");
    const auto bytes = printed.canvas.find(total);
    EXPECT_EQ(bytes.y, count.y + 120);
    EXPECT_EQ(bytes.x, 4680 - static_cast<int>(total.size()) * 50);
    EXPECT_EQ(printed.canvas.texts().back().text, "Total: 1 directories;  11 files;  " + total);
}

TEST(ListingPages, LongNameWrapsWholeWithTheOtherColumnsOnItsLastLine)
{
    TempTree tree;
    // The long-name column: 4380 less the size (one digit, the widest this folder holds),
    // date and attributes with their gaps, 2910 wide: 58 characters a line.
    const std::string longName = "b" + std::string(59, 'x');
    // Letters in running order make each 58-character piece different, so a lost or repeated
    // character at a break would show. The pieces are 58, 58 and 24 long.
    std::string overlong = "c"; // 140 characters: three lines, nothing lost
    for (int i = 0; i < 139; ++i)
        overlong += static_cast<char>('a' + i % 26);
    tree.file("a.txt", "a");
    tree.file(longName, "bb");
    tree.file(overlong, "ccc");
    ListingOptions options;
    options.PrintShade = true;
    const auto printed = printListing(options, tree.root());
    const auto& canvas = printed.canvas;

    EXPECT_EQ(canvas.find("a.txt").y, 900);
    const DrawnItem first = canvas.find(longName.substr(0, 58));
    EXPECT_EQ(first.y, 1020);
    EXPECT_EQ(first.x, 300);
    const DrawnItem rest = canvas.find(longName.substr(58));
    EXPECT_EQ(rest.y, 1140);
    EXPECT_EQ(rest.x, 300);
    // The size, right-aligned in its 50, on the name's last line.
    EXPECT_EQ(canvas.find("2").y, 1140);
    // This is 3300, the same place as a one-digit size in the first test: there the name column is
    // 2310 and the size column 650, here 2910 and 50, so both size columns end at 3350.
    EXPECT_EQ(canvas.find("2").x, 300 + 2910 + 90 + 50 - 50);
    // The shade of the second row covers both its lines.
    const auto bands = canvas.bands();
    // One band for each line of the wrapped second row. The first and third rows stay unshaded,
    // though the third takes three lines: shading alternates by record, not by line.
    ASSERT_EQ(bands.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(bands[i].y, 1020 + 120 * static_cast<int>(i));
        EXPECT_EQ(bands[i].bottom, 1140 + 120 * static_cast<int>(i));
        // The band reaches past the text on both sides, 12 to the left of the margin and 180
        // beyond the right edge.
        EXPECT_EQ(bands[i].x, 288);
        EXPECT_EQ(bands[i].right, 4860);
        EXPECT_EQ(bands[i].rgb, 0xCCCCCCu);
    }

    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(canvas.find(overlong.substr(58 * static_cast<std::size_t>(line), 58)).y, 1260 + 120 * line) << line;
    EXPECT_EQ(canvas.find("3").y, 1260 + 2 * 120);
    // The three-line name ends at 1500, so the folder's count follows at 1620.
    EXPECT_EQ(canvas.find("3 files;  6 bytes").y, 1260 + 3 * 120);
}

TEST(ListingPages, ColumnSlotsHoldTheirRecordsWholeAndAreNeverShaded)
{
    TempTree tree;
    for (const char* name : {"a", "b", "c", "d", "e"})
        tree.file(name, "12");
    // 29 characters: pieces of 12, 12 and 5 in a column 600 wide. It sorts directly after "a" and
    // so takes the second slot of the first row.
    tree.file("a-name-longer-than-its-column", "1");

    ListingOptions two;
    two.LongName = two.FileAttr = false;
    two.ShortName = true;
    two.Columns = lw::PageColumns::Two;
    two.PrintShade = true;
    two.IncludeSub = false;
    const auto printed = printListing(two, tree.root());
    const auto& canvas = printed.canvas;
    // A slot is 2130 wide (to the right edge at 4680): the short name (600), the size (one
    // digit, the widest this folder holds) and the date (950) fit on one line with their
    // gaps. The long short name wraps in its column of twelve characters, its size and
    // date on its last line.
    EXPECT_EQ(canvas.find("a").x, 300);
    EXPECT_EQ(canvas.find("a").y, 900);
    EXPECT_EQ(canvas.find("a-name-longe").x, 2550);
    EXPECT_EQ(canvas.find("a-name-longe").y, 900);
    EXPECT_EQ(canvas.find("r-than-its-c").y, 1020);
    EXPECT_EQ(canvas.find("olumn").y, 1140);
    // Name column and gap take 690 of the slot; the size is right-aligned in the 50 after them, on
    // the last of the name's three lines.
    EXPECT_EQ(canvas.find("1").x, 2550 + 690 + 50 - 50);
    EXPECT_EQ(canvas.find("1").y, 1140);
    EXPECT_EQ(canvas.find(kMarch14).x, 300 + 690 + 140);
    EXPECT_EQ(canvas.find(kMarch14).y, 900);
    // The next row starts below the tallest record of this one.
    EXPECT_EQ(canvas.find("b").x, 300);
    // Three lines from 900 end at 1140, so the row starts at 1260, even under the one-line record
    // "a".
    EXPECT_EQ(canvas.find("b").y, 1260);
    EXPECT_TRUE(canvas.bands().empty());

    // Copied from the two-column options, so PrintShade is still set here and the empty band list
    // is a real check.
    ListingOptions four = two;
    four.FileSize = four.FileDate = false;
    four.Columns = lw::PageColumns::Four;
    const auto printedFour = printListing(four, tree.root());
    std::vector<std::pair<int, int>> slots;
    for (const char* name : {"a", "a-name-longe", "b", "c", "d", "e"})
        slots.emplace_back(printedFour.canvas.find(name).x, printedFour.canvas.find(name).y);
    // Slots are filled across before down: four records at 900, then d and e at 1260, below the
    // three-line name in the second slot. The slots are 1050 apart.
    const std::vector<std::pair<int, int>> expected = {{300, 900}, {1350, 900}, {2400, 900}, {3450, 900}, {300, 1260}, {1350, 1260}};
    EXPECT_EQ(slots, expected);
    EXPECT_EQ(printedFour.canvas.find("6 files;  11 bytes").y, 1380);
    EXPECT_TRUE(printedFour.canvas.bands().empty());
}

// The third file of the start folder is unshaded, so if the alternation ran on into sub, d would
// be shaded and e not. Starting again makes the second file, e, the shaded one.
TEST(ListingPages, ShadingStartsAgainInEveryFolder)
{
    TempTree tree;
    for (const char* name : {"a", "b", "c", "sub/d", "sub/e"})
        tree.file(name, "1");
    ListingOptions options;
    options.PrintShade = true;
    const auto printed = printListing(options, tree.root());
    std::vector<int> shadedRows;
    // Rows here are one line high, so each band stands for one shaded record.
    for (const auto& band : printed.canvas.bands())
        shadedRows.push_back(band.y);
    // a 900, b 1020 shaded, c 1140; sub: d 1620, e 1740 shaded.
    EXPECT_EQ(shadedRows, (std::vector<int> {1020, 1740}));
    EXPECT_EQ(printed.canvas.find("e").y, 1740);
}

// A line may start only above pageBottom, not on it. Here c stands at 1140 and d would come at
// exactly 1260, so d opens the next page. Each new page repeats the heading, and the folder line
// again at 780 with "(continued)" added.
TEST(ListingPages, RowAtTheBottomLimitStartsANewPageUnderTheFolderContinued)
{
    TempTree tree;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"})
        tree.file(name, "1");
    ListingOptions options;
    // Without subfolders the heading has no "Levels" line and the total names no directories. The
    // folder line stays at 780 all the same.
    options.IncludeSub = false;
    options.FileSize = options.FileDate = options.FileAttr = false;
    PrintRequest request;
    request.page = {600, 600, 1260 + 450, 0}; // pageBottom 1260
    const auto printed = printListing(options, tree.root(), request);
    const std::vector<std::string> expected = {
        "1 300 300 B Directory of ROOT/*.*",
        "1 420 300 B Page 1     12/15/2026  9:30am     Sorted by Long Name",
        "1 780 300 B ROOT",
        "1 900 300 R a",
        "1 1020 300 R b",
        "1 1140 300 R c",
        "2 300 300 B Directory of ROOT/*.*",
        "2 420 300 B Page 2     12/15/2026  9:30am     Sorted by Long Name",
        "2 780 300 B ROOT (continued)",
        "2 900 300 R d",
        "2 1020 300 R e",
        "2 1140 300 R f",
        "3 300 300 B Directory of ROOT/*.*",
        "3 420 300 B Page 3     12/15/2026  9:30am     Sorted by Long Name",
        "3 780 300 B ROOT (continued)",
        "3 900 300 R g",
        "3 1020 300 B 7 files;  7 bytes",
        // Three lines below the footer is the bottom limit: the totals take a page of their own.
        "4 300 300 B Directory of ROOT/*.*",
        "4 420 300 B Page 4     12/15/2026  9:30am     Sorted by Long Name",
        "4 780 300 B Total: 7 files;  7 bytes",
    };
    EXPECT_EQ(describeTexts(printed.canvas, tree.root()), expected);
    // The run's page number must count the page that holds only the totals.
    EXPECT_EQ(printed.run.PageNumber, 4);
}

// Folder a ends with its count at 1140, which puts b's line at 1380, above the limit of 1500. Its
// first file would stand at 1500, which is no longer allowed, so the folder line moves as well. It
// carries no "(continued)" because nothing of the folder was printed before.
TEST(ListingPages, FolderLineIsNeverTheLastLineOfAPage)
{
    TempTree tree;
    for (const char* name : {"a/1", "a/2", "b/3"})
        tree.file(name, "1");
    ListingOptions options;
    options.FileSize = options.FileDate = options.FileAttr = false;
    // The start folder holds only subfolders, so it is left out of the total too: 2 directories,
    // not 3.
    options.ExcludeEmpty = true; // folders come at their first file; the empty start folder not at all
    PrintRequest request;
    request.page = {600, 600, 1500 + 450, 0}; // pageBottom 1500
    const auto printed = printListing(options, tree.root(), request);
    // ROOT/b would stand at 1380 with its file at the limit: both go to the next page.
    const std::vector<std::string> expected = {
        "1 780 300 B ROOT/a",
        "1 900 300 R 1",
        "1 1020 300 R 2",
        "1 1140 300 B 2 files;  2 bytes",
        "2 780 300 B ROOT/b",
        "2 900 300 R 3",
        "2 1020 300 B 1 file;  1 bytes",
        "2 1380 300 B Total: 2 directories;  3 files;  3 bytes",
    };
    // This description leaves out the page headings, so the lists begin with the folder line at
    // 780.
    EXPECT_EQ(lw::test::describeListedTexts(printed.canvas, tree.root()), expected);
}

TEST(ListingPages, GrandTotalsStartAboveTheBottomLimit)
{
    TempTree tree;
    for (const char* name : {"a", "b", "c"})
        tree.file(name, "1");
    ListingOptions options;
    options.FileSize = options.FileDate = options.FileAttr = false;
    // Matches the same three files as the default "*.*", but is a specification of its own and so
    // brings the notice about directories that are not listed.
    options.IncludeFiles = "*";
    PrintRequest request;
    request.page = {600, 600, 1380 + 450, 0}; // pageBottom 1380
    const auto printed = printListing(options, tree.root(), request);
    const auto texts = describeTexts(printed.canvas, tree.root());
    ASSERT_GE(texts.size(), 7u);
    // Counted from the end: three texts of totals and notice, three heading lines of page 2, then
    // this count line, the last text on page 1. The totals would start 360 below it, at 1620, past
    // the limit of 1380.
    EXPECT_EQ(texts[texts.size() - 7], "1 1260 300 B 3 files;  3 bytes");
    // The totals and their notice, three lines wrapped at blanks, stay together on a new page.
    EXPECT_EQ(texts[texts.size() - 3], "2 780 300 B Total: 1 directories;  3 files;  3 bytes");
    // A bold line holds 4380 / 60 = 73 characters. This part has 70, and the next word would not
    // fit any more.
    EXPECT_EQ(texts[texts.size() - 2], "2 900 300 B Directories with no files matching the specification are not listed or");
    EXPECT_EQ(texts.back(), "2 1020 300 B counted in the total.");
    EXPECT_EQ(printed.run.PageNumber, 2);
}

// File a and its details fill the lines from 900 to 1380. The row of b alone would still fit at
// 1500, but its first detail line would fall on the limit of 1620, so b starts page 2 together
// with its details.
TEST(ListingPages, DetailLinesWrapUnderTheirFileAndBreakPagesToo)
{
    TempTree tree;
    tree.file("a", "1");
    tree.file("b", "1");
    ListingOptions options;
    options.IncludeSub = false;
    options.FileSize = options.FileDate = options.FileAttr = false;
    options.ImageInfo = true;
    PrintRequest request;
    request.page = {600, 600, 1620 + 450, 0}; // pageBottom 1620
    // Stands in for reading real files: each file gets two detail lines, and the second ends in a
    // word longer than a whole line. That word must be broken at 86 characters, since it has no
    // blank to wrap at.
    request.details = [](const lw::DetailFile&, const lw::FileRecord& record) {
        return std::vector<lw::DetailLine> {{lw::DetailKind::Image, record.LongName + " one", {}, {}},
                                            {lw::DetailKind::Document, record.LongName + " two " + std::string(100, 'z'), {}, {}}};
    };
    const auto printed = printListing(options, tree.root(), request);
    // From the indent at 360 to the right edge at 4680: 86 characters a line; the word of
    // z's goes on lines of its own.
    const std::vector<std::string> expected = {
        "1 780 300 B ROOT",
        "1 900 300 R a",
        "1 1020 360 R a one",
        "1 1140 360 R a two",
        "1 1260 360 R " + std::string(86, 'z'),
        "1 1380 360 R " + std::string(14, 'z'),
        "2 780 300 B ROOT (continued)",
        "2 900 300 R b",
        "2 1020 360 R b one",
        "2 1140 360 R b two",
        "2 1260 360 R " + std::string(86, 'z'),
        "2 1380 360 R " + std::string(14, 'z'),
        "2 1500 300 B 2 files;  2 bytes",
        "3 780 300 B Total: 2 files;  2 bytes",
    };
    EXPECT_EQ(lw::test::describeListedTexts(printed.canvas, tree.root()), expected);
}

TEST(ListingPages, PrintedVersionLinesIncludeSystemDrivers)
{
    TempTree tree;
    // The content of a library fixture under a driver's name, so the version information is real
    // while the extension is the one under test.
    tree.file("Setup.sys", lw::test::readWholeFile(std::string(LW_FIXTURES_DIR) + "/pe/translations32.dll"));
    ListingOptions options;
    options.VerInfo = true;
    const auto printed = printListing(options, tree.root());
    const int folder = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The expected text is built here with the same options and for the same kind of output, so
    // the test checks that the line reaches the page and where, not its wording.
    const auto lines = lw::BuildDetailLines(folder, "Setup.sys", lw::OutputKind::Print, options, lw::test::usLocale());
    ::close(folder);
    ASSERT_EQ(lines.size(), 1u);
    const DrawnItem detail = printed.canvas.find(lines[0].Text);
    EXPECT_EQ(detail.x, 360);
    // One line below the file's row at 900, and at the indent of 360 that detail lines share.
    EXPECT_EQ(detail.y, 1020);
}

// The cut is measured in the bold width even though a regular character is narrower: at 50 a
// character 21 would fit, at 60 only 18.
TEST(ListingPages, TypeNamesAreCutToTheTypeColumnInBoldWithAMark)
{
    TempTree tree;
    tree.file("a.txt", "1");
    ListingOptions options;
    options.LongName = options.FileSize = options.FileDate = options.FileAttr = false;
    options.FileType = true;
    PrintRequest request;
    // Replaces the lookup of type names, so the text and its length do not depend on the system's
    // type database.
    request.typeNames = [](const lw::FoundFile&) { return std::string("A type name far wider than its column"); };
    const auto printed = printListing(options, tree.root(), request);
    // 1080 wide at 60 a bold character: 18 characters, the last of them the mark.
    EXPECT_EQ(printed.canvas.find("A type name far w\u2026").x, 300);
}

// With "*.*" a folder's line is printed even if nothing follows it, unless ExcludeEmpty is set.
// With a narrower pattern a folder appears only once a file matches, even with ExcludeEmpty off,
// and the total then counts just the listed folders and adds the notice.
TEST(ListingPages, DirectoryLinesComeAtOnceOrAtTheFirstMatch)
{
    TempTree tree;
    tree.file("a.txt", "1");
    tree.folder("empty");
    tree.file("other/b.dat", "22");
    struct Case {
        const char* include;
        bool excludeEmpty;
        std::vector<std::string> expected;
    } cases[] = {
        {"*.*", false,
         {"1 780 300 B ROOT", "1 900 300 R a.txt", "1 1020 300 B 1 file;  1 bytes", "1 1260 300 B ROOT/empty",
          "1 1380 300 B 0 files;  0 bytes", "1 1620 300 B ROOT/other", "1 1740 300 R b.dat", "1 1860 300 B 1 file;  2 bytes",
          "1 2220 300 B Total: 3 directories;  2 files;  3 bytes"}},
        {"*.*", true,
         {"1 780 300 B ROOT", "1 900 300 R a.txt", "1 1020 300 B 1 file;  1 bytes", "1 1260 300 B ROOT/other",
          "1 1380 300 R b.dat", "1 1500 300 B 1 file;  2 bytes", "1 1860 300 B Total: 2 directories;  2 files;  3 bytes"}},
        {"*.txt", false,
         {"1 780 300 B ROOT", "1 900 300 R a.txt", "1 1020 300 B 1 file;  1 bytes",
          "1 1380 300 B Total: 1 directories;  1 files;  1 bytes",
          "1 1500 300 B Directories with no files matching the specification are not listed or",
          "1 1620 300 B counted in the total."}},
    };
    for (const auto& c : cases) {
        ListingOptions options;
        options.IncludeFiles = c.include;
        options.ExcludeEmpty = c.excludeEmpty;
        options.FileSize = options.FileDate = options.FileAttr = false;
        const auto printed = printListing(options, tree.root());
        auto texts = describeTexts(printed.canvas, tree.root());
        // Subfolders are included in every case, so the heading has all three of its lines.
        texts.erase(texts.begin(), texts.begin() + 3); // the heading
        EXPECT_EQ(texts, c.expected) << c.include << (c.excludeEmpty ? " without empty folders" : "");
    }
}

TEST(ListingPages, DirectoryLineWiderThanTheLineWrapsWithItsRestUncut)
{
    TempTree tree;
    const std::string folder(100, 'f');
    tree.file(folder + "/a", "1");
    ListingOptions options;
    options.FileSize = options.FileDate = options.FileAttr = false;
    // Only the long folder has a match, so the start folder gets no line and the long path is the
    // first one, at 780.
    options.IncludeFiles = "a";
    const auto printed = printListing(options, tree.root());
    const std::string path = tree.root() + "/" + folder;
    // 4380 at 60 a bold character: 73 characters on the first line.
    const DrawnItem first = printed.canvas.find(path.substr(0, 73));
    EXPECT_EQ(first.y, 780);
    EXPECT_TRUE(first.bold);
    // The rest of the path goes on the next line, which pushes the file from 900 down to 1020.
    EXPECT_EQ(printed.canvas.find(path.substr(73)).y, 900);
    EXPECT_EQ(printed.canvas.find("a").y, 1020);
}

// Each folder shows its own name, not its path, and only the files directly in it: "one" has 2
// files and 2 bytes, without the file of 5 bytes in "two". Names start at 300, 500 and 700 for the
// three levels, while the count and byte columns stay at 2040 and 3080.
TEST(ListingPages, DirectoriesOnlyTreeIndentsByLevel)
{
    TempTree tree;
    tree.file("one/two/x.txt", "12345");
    tree.file("one/y.txt", "1");
    tree.file("one/z.txt", "1");
    ListingOptions options;
    options.DirOnly = options.Tree = options.PrintShade = true;
    options.FileDate = true;
    const auto printed = printListing(options, tree.root());
    // The start folder is listed by the last part of its path, which differs from run to run.
    const std::string rootName = tree.root().substr(tree.root().rfind('/') + 1);
    const std::vector<std::string> expected = {
        "1 300 300 B Directory of ROOT/*.*",
        "1 420 300 B Page 1     12/15/2026  9:30am     Directories only",
        "1 540 300 B Levels: All     ",
        "1 780 300 R " + rootName,
        "1 780 2040 R 0 files",
        "1 780 3080 R 0 bytes",
        // Indented by the width of four blanks a level.
        "1 900 500 R one",
        "1 900 2040 R 2 files",
        "1 900 3080 R 2 bytes",
        "1 1020 700 R two",
        "1 1020 2040 R 1 file",
        "1 1020 3080 R 5 bytes",
        "1 1260 300 B Total: 3 directories;  3 files;  7 bytes",
    };
    EXPECT_EQ(describeTexts(printed.canvas, tree.root()), expected);
    const auto bands = printed.canvas.bands();
    // Rows alternate here across levels: of the three folders only the second is shaded.
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].y, 900);
    EXPECT_EQ(bands[0].bottom, 1020);
}

TEST(ListingPages, FlatDirectoriesOnlyLineWrapsWholeAndShadesEveryLine)
{
    TempTree tree;
    const std::string longFolder(120, 'q');
    tree.file("a/x", "1");
    tree.file(longFolder + "/y", "1");
    tree.file("r/z", "1");
    ListingOptions options;
    options.DirOnly = options.PrintShade = true;
    const auto printed = printListing(options, tree.root());
    // The path starts with the temporary folder's own name, so its length is not fixed. The test
    // therefore works out the number of lines instead of naming it.
    const std::string path = tree.root() + "/" + longFolder;
    // The name column ends a gap before the count at 2040: 1650 wide, 33 characters a line.
    std::string joined;
    int lastY = 0;
    std::size_t lines = 0;
    for (const auto& item : printed.canvas.texts()) {
        // Picks out the lines of the long path: they begin at the margin below ROOT/a, and
        // collecting starts only at the text equal to the path's first 33 characters.
        if (item.x == 300 && item.y > 900 && item.y < 2000 && (lines > 0 || item.text == path.substr(0, 33))) {
            EXPECT_EQ(item.y, 1020 + 120 * static_cast<int>(lines));
            EXPECT_LE(item.text.size(), 33u);
            EXPECT_FALSE(item.bold);
            joined += item.text;
            lastY = item.y;
            ++lines;
            // Stops once the path is complete, so the name of ROOT/r, which stands at the same x,
            // is not taken in.
            if (joined.size() >= path.size())
                break;
        }
    }
    EXPECT_EQ(joined, path);
    // Division rounded up: a path of 141 characters needs (141 + 32) / 33 = 5 lines.
    const std::size_t expectedLines = (path.size() + 32) / 33;
    EXPECT_EQ(lines, expectedLines);
    EXPECT_EQ(printed.canvas.find("1 bytes").y, 900); // ROOT/a
    const auto texts = printed.canvas.texts();
    // The long folder's counts on its last line; ROOT/r under it.
    EXPECT_EQ(texts[texts.size() - 5].y, lastY);
    EXPECT_EQ(texts[texts.size() - 5].text, "1 bytes");
    EXPECT_EQ(printed.canvas.find(tree.root() + "/r").y, lastY + 120);
    // ROOT (unshaded), ROOT/a (shaded), the long one (unshaded), ROOT/r (shaded).
    const auto bands = printed.canvas.bands();
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].y, 900);
    // The unshaded long folder counts as one row however many lines it takes, so the row after it
    // is shaded.
    EXPECT_EQ(bands[1].y, lastY + 120);
}

TEST(ListingPages, CancelStopsDrawingAtTheNextCheck)
{
    TempTree tree;
    for (int i = 0; i < 20; ++i)
        tree.file(lw::test::numbered("f", i), "1");
    ListingOptions options;
    options.IncludeSub = false;
    // The host that asks for the cancel during the run; with 20 files there is still listing left
    // to be cut short.
    lw::test::ScriptedHost host(5);
    PrintRequest request;
    request.host = &host;
    const auto printed = printListing(options, tree.root(), request);
    EXPECT_EQ(printed.outcome, lw::PrintOutcome::Cancelled);
    const auto texts = printed.canvas.texts();
    // Neither the folder's count line nor the grand total may appear, since after a cancel they
    // would pass for the result of a full listing.
    EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [](const DrawnItem& item) {
        return item.text.find("files;") != std::string::npos || item.text.find("Total") != std::string::npos;
    }));
    EXPECT_TRUE(host.cancelOffered);
}

} // namespace
