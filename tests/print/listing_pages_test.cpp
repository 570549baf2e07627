#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

#include "details/detail_lines.h"
#include "print/page_test_support.h"
#include "support/temp_tree.h"

namespace {

using lw::ListingOptions;
using lw::test::DrawnItem;
using lw::test::describeTexts;
using lw::test::printListing;
using lw::test::PrintRequest;
using lw::test::TempTree;

const std::string kMarch14 = "03/14/2024  2:05pm";

TEST(ListingPages, FirstPageOfAFileListing)
{
    TempTree tree;
    tree.file("b.txt", std::string(1234, 'b'));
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
    EXPECT_TRUE(printed.canvas.bands().empty());
}

TEST(ListingPages, CountsUseTheLocaleSeparatorAndDirectoryCountsNone)
{
    TempTree tree;
    for (int i = 0; i < 1001; ++i)
        tree.folder(lw::test::numbered("d", i));
    tree.sparseFile("d0/big", 12345678901ull);
    ListingOptions options;
    options.DirOnly = true;
    PrintRequest request;
    request.locale = lw::test::germanLocale();
    const auto printed = printListing(options, tree.root(), request);
    EXPECT_EQ(printed.canvas.find("12.345.678.901 bytes").x, 4210);
    EXPECT_EQ(printed.canvas.find("1 file").x, 3420);
    const auto texts = printed.canvas.texts();
    EXPECT_EQ(texts.back().text, "Total: 1002 directories;  1 files;  12.345.678.901 bytes");
    EXPECT_EQ(texts.back().page, printed.run.PageNumber);
}

TEST(ListingPages, LongNameWrapsWithTheOtherColumnsOnItsSecondLine)
{
    TempTree tree;
    const std::string longName = "b" + std::string(59, 'x');        // 60 characters: 46 fit in 2310
    const std::string overlong = "c" + std::string(139, 'y');       // beyond two widths: the tail is lost
    tree.file("a.txt", "a");
    tree.file(longName, "bb");
    tree.file(overlong, "ccc");
    ListingOptions options;
    options.PrintShade = true;
    const auto printed = printListing(options, tree.root());
    const auto& canvas = printed.canvas;

    EXPECT_EQ(canvas.find("a.txt").y, 900);
    const DrawnItem first = canvas.find(longName.substr(0, 46));
    EXPECT_EQ(first.y, 1020);
    EXPECT_EQ(first.x, 300);
    const DrawnItem rest = canvas.find(longName.substr(46));
    EXPECT_EQ(rest.y, 1140);
    EXPECT_EQ(rest.x, 300);
    EXPECT_EQ(canvas.find("2").y, 1140);
    EXPECT_EQ(canvas.find("2").x, 3300);
    // The shade of the second row covers its first line only.
    const auto bands = canvas.bands();
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].y, 1020);
    EXPECT_EQ(bands[0].bottom, 1140);
    EXPECT_EQ(bands[0].x, 288);
    EXPECT_EQ(bands[0].right, 4860);
    EXPECT_EQ(bands[0].rgb, 0xCCCCCCu);

    EXPECT_EQ(canvas.find(overlong.substr(0, 46)).y, 1260);
    EXPECT_EQ(canvas.find(overlong.substr(46, 46)).y, 1380);
    for (const auto& item : canvas.texts())
        EXPECT_EQ(item.text.find(overlong.substr(92)), std::string::npos) << item.text;
    EXPECT_EQ(canvas.find("3 files;  6 bytes").y, 1500);
}

TEST(ListingPages, TwoAndFourColumnSlotsAreNeverShaded)
{
    TempTree tree;
    for (const char* name : {"a", "b", "c", "d", "e"})
        tree.file(name, "12");
    tree.file("a-name-longer-than-its-column", "1");

    ListingOptions two;
    two.LongName = two.FileAttr = false;
    two.ShortName = true;
    two.Columns = lw::PageColumns::Two;
    two.PrintShade = true;
    two.IncludeSub = false;
    const auto printed = printListing(two, tree.root());
    const auto& canvas = printed.canvas;
    // The short name column is 600 wide: a longer name is cut to its twelve characters.
    EXPECT_EQ(canvas.find("a").x, 300);
    EXPECT_EQ(canvas.find("a").y, 900);
    EXPECT_EQ(canvas.find("a-name-longe").x, 2550);
    EXPECT_EQ(canvas.find("a-name-longe").y, 900);
    EXPECT_EQ(canvas.find("b").x, 300);
    EXPECT_EQ(canvas.find("b").y, 1020);
    EXPECT_EQ(canvas.find("1").x, 2550 + 690 + 650 - 50);
    EXPECT_TRUE(canvas.bands().empty());

    ListingOptions four = two;
    four.FileSize = four.FileDate = false;
    four.Columns = lw::PageColumns::Four;
    const auto printedFour = printListing(four, tree.root());
    std::vector<std::pair<int, int>> slots;
    for (const char* name : {"a", "a-name-longe", "b", "c", "d", "e"})
        slots.emplace_back(printedFour.canvas.find(name).x, printedFour.canvas.find(name).y);
    const std::vector<std::pair<int, int>> expected = {{300, 900}, {1350, 900}, {2400, 900}, {3450, 900}, {300, 1020}, {1350, 1020}};
    EXPECT_EQ(slots, expected);
    EXPECT_EQ(printedFour.canvas.find("6 files;  11 bytes").y, 1140);
    EXPECT_TRUE(printedFour.canvas.bands().empty());
}

TEST(ListingPages, ShadingStartsAgainInEveryFolder)
{
    TempTree tree;
    for (const char* name : {"a", "b", "c", "sub/d", "sub/e"})
        tree.file(name, "1");
    ListingOptions options;
    options.PrintShade = true;
    const auto printed = printListing(options, tree.root());
    std::vector<int> shadedRows;
    for (const auto& band : printed.canvas.bands())
        shadedRows.push_back(band.y);
    // a 900, b 1020 shaded, c 1140; sub: d 1620, e 1740 shaded.
    EXPECT_EQ(shadedRows, (std::vector<int> {1020, 1740}));
    EXPECT_EQ(printed.canvas.find("e").y, 1740);
}

TEST(ListingPages, RowAtTheBottomLimitStartsANewPageWithItsHeading)
{
    TempTree tree;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"})
        tree.file(name, "1");
    ListingOptions options;
    options.IncludeSub = false;
    options.FileSize = options.FileDate = options.FileAttr = false;
    PrintRequest request;
    request.page = {600, 600, 1260 + 450, 0}; // PageBottom 1260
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
        "2 780 300 R d",
        "2 900 300 R e",
        "2 1020 300 R f",
        "2 1140 300 R g",
        // The totals end the folder below the limit: the folder-end check breaks the page.
        "2 1260 300 B 7 files;  7 bytes",
        "3 300 300 B Directory of ROOT/*.*",
        "3 420 300 B Page 3     12/15/2026  9:30am     Sorted by Long Name",
        "3 900 300 B Total: 7 files;  7 bytes",
    };
    EXPECT_EQ(describeTexts(printed.canvas, tree.root()), expected);
    EXPECT_EQ(printed.run.PageNumber, 3);
}

TEST(ListingPages, GrandTotalsMayFallBelowTheBottomLimit)
{
    TempTree tree;
    for (const char* name : {"a", "b", "c", "d"})
        tree.file(name, "1");
    ListingOptions options;
    options.FileSize = options.FileDate = options.FileAttr = false;
    options.IncludeFiles = "*";
    PrintRequest request;
    request.page = {600, 600, 1260 + 450, 0};
    const auto printed = printListing(options, tree.root(), request);
    const auto texts = describeTexts(printed.canvas, tree.root());
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[texts.size() - 3], "2 900 300 B 4 files;  4 bytes");
    EXPECT_EQ(texts[texts.size() - 2], "2 1260 300 B Total: 1 directories;  4 files;  4 bytes");
    EXPECT_EQ(texts.back(), "2 1380 300 B Directories with no files matching the specification are not listed or counted in the total.");
    EXPECT_EQ(printed.run.PageNumber, 2);
}

TEST(ListingPages, DetailLinesGoUnderTheirFileAndBreakPagesToo)
{
    TempTree tree;
    tree.file("a", "1");
    tree.file("b", "1");
    ListingOptions options;
    options.IncludeSub = false;
    options.FileSize = options.FileDate = options.FileAttr = false;
    options.ImageInfo = true;
    PrintRequest request;
    request.page = {600, 600, 1260 + 450, 0};
    request.details = [](const lw::DetailFile&, const lw::FileRecord& record) {
        return std::vector<lw::DetailLine> {{lw::DetailKind::Image, record.LongName + " one", {}},
                                            {lw::DetailKind::Document, record.LongName + " two " + std::string(200, 'z'), {}}};
    };
    const auto printed = printListing(options, tree.root(), request);
    const std::vector<std::string> expected = {
        "1 780 300 B ROOT", "1 900 300 R a", "1 1020 360 R a one", "1 1140 360 R a two " + std::string(86 - 6, 'z'),
        "2 780 300 R b",    "2 900 360 R b one", "2 1020 360 R b two " + std::string(86 - 6, 'z'),
        "2 1140 300 B 2 files;  2 bytes",
    };
    std::vector<std::string> listed;
    for (const auto& line : describeTexts(printed.canvas, tree.root())) {
        if (line.find(" Directory of ") == std::string::npos && line.find(" Page ") == std::string::npos &&
            line.find("Date: ") == std::string::npos && line.find("Total:") == std::string::npos)
            listed.push_back(line);
    }
    EXPECT_EQ(listed, expected);
}

TEST(ListingPages, PrintedVersionLinesIncludeSystemDrivers)
{
    TempTree tree;
    tree.file("Setup.sys", lw::test::readWholeFile(std::string(LW_FIXTURES_DIR) + "/pe/translations32.dll"));
    ListingOptions options;
    options.VerInfo = true;
    const auto printed = printListing(options, tree.root());
    const int folder = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const auto lines = lw::BuildDetailLines(folder, "Setup.sys", lw::OutputKind::Print, options, lw::test::usLocale());
    ::close(folder);
    ASSERT_EQ(lines.size(), 1u);
    const DrawnItem detail = printed.canvas.find(lines[0].Text);
    EXPECT_EQ(detail.x, 360);
    EXPECT_EQ(detail.y, 1020);
}

TEST(ListingPages, TypeNamesAreCutToTheTypeColumnInBold)
{
    TempTree tree;
    tree.file("a.txt", "1");
    ListingOptions options;
    options.LongName = options.FileSize = options.FileDate = options.FileAttr = false;
    options.FileType = true;
    PrintRequest request;
    request.typeNames = [](const lw::FoundFile&) { return std::string("A type name far wider than its column"); };
    const auto printed = printListing(options, tree.root(), request);
    // 1080 wide at 60 a bold character: 18 characters.
    EXPECT_EQ(printed.canvas.find("A type name far wi").x, 300);
}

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
          "1 1500 300 B Directories with no files matching the specification are not listed or counted in the total."}},
    };
    for (const auto& c : cases) {
        ListingOptions options;
        options.IncludeFiles = c.include;
        options.ExcludeEmpty = c.excludeEmpty;
        options.FileSize = options.FileDate = options.FileAttr = false;
        const auto printed = printListing(options, tree.root());
        auto texts = describeTexts(printed.canvas, tree.root());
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
    options.IncludeFiles = "a";
    const auto printed = printListing(options, tree.root());
    const std::string path = tree.root() + "/" + folder;
    // 4380 at 60 a bold character: 73 characters on the first line.
    const DrawnItem first = printed.canvas.find(path.substr(0, 73));
    EXPECT_EQ(first.y, 780);
    EXPECT_TRUE(first.bold);
    EXPECT_EQ(printed.canvas.find(path.substr(73)).y, 900);
    EXPECT_EQ(printed.canvas.find("a").y, 1020);
}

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
    const std::string rootName = tree.root().substr(tree.root().rfind('/') + 1);
    const std::vector<std::string> expected = {
        "1 300 300 B Directory of ROOT/*.*",
        "1 420 300 B Page 1     12/15/2026  9:30am     Directories only",
        "1 540 300 B Levels: All     ",
        "1 780 300 R " + rootName,
        "1 780 3420 R 0 files",
        "1 780 4210 R 0 bytes",
        "1 900 300 R     one",
        "1 900 3420 R 2 files",
        "1 900 4210 R 2 bytes",
        "1 1020 300 R         two",
        "1 1020 3420 R 1 file",
        "1 1020 4210 R 5 bytes",
        "1 1260 300 B Total: 3 directories;  3 files;  7 bytes",
    };
    EXPECT_EQ(describeTexts(printed.canvas, tree.root()), expected);
    const auto bands = printed.canvas.bands();
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].y, 900);
    EXPECT_EQ(bands[0].bottom, 1020);
}

TEST(ListingPages, FlatDirectoriesOnlyLineWrapsAndShadesTwoLines)
{
    TempTree tree;
    const std::string longFolder(120, 'q');
    tree.file("a/x", "1");
    tree.file(longFolder + "/y", "1");
    ListingOptions options;
    options.DirOnly = options.PrintShade = true;
    const auto printed = printListing(options, tree.root());
    const std::string path = tree.root() + "/" + longFolder;
    // 3000 at 50 a character: 60 characters a line, the rest cut as well.
    const DrawnItem first = printed.canvas.find(path.substr(0, 60));
    const DrawnItem rest = printed.canvas.find(path.substr(60, 60));
    EXPECT_EQ(first.y, 1020);
    EXPECT_EQ(rest.y, 1140);
    EXPECT_FALSE(first.bold);
    const auto texts = printed.canvas.texts();
    EXPECT_EQ(texts[texts.size() - 2].text, "1 bytes");
    EXPECT_EQ(texts[texts.size() - 2].y, 1140);
    // ROOT (unshaded), ROOT/a (shaded), the long one (unshaded), in path order.
    const auto bands = printed.canvas.bands();
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].y, 900);
    EXPECT_EQ(bands[0].bottom, 1020);
}

TEST(ListingPages, CancelStopsDrawingAtTheNextCheck)
{
    TempTree tree;
    for (int i = 0; i < 20; ++i)
        tree.file(lw::test::numbered("f", i), "1");
    ListingOptions options;
    options.IncludeSub = false;
    lw::test::ScriptedHost host(5);
    PrintRequest request;
    request.host = &host;
    const auto printed = printListing(options, tree.root(), request);
    EXPECT_EQ(printed.outcome, lw::PrintOutcome::Cancelled);
    const auto texts = printed.canvas.texts();
    EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [](const DrawnItem& item) {
        return item.text.find("files;") != std::string::npos || item.text.find("Total") != std::string::npos;
    }));
    EXPECT_TRUE(host.cancelOffered);
}

} // namespace
