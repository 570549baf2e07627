#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text_layout.h"
#include "print/recording_canvas.h"
#include "print/tree_printer.h"

namespace {

using lw::TreePrintColumn;
using lw::TreePrintout;
using lw::TreePrintRow;
using lw::test::DrawnItem;
using lw::test::RecordingCanvas;

// A Letter-wide sheet of 600 dpi, 5100 x 6600, on the canvas of fixed metrics: characters
// 50 wide (60 in bold), lines 100 high. Worked out from the rules, in device pixels:
//   margins  left and top round(12 mm) = round(283.46) = 283, right 5100 - round(354.33) = 4746,
//            bottom 6600 - 354 = 6246
//   rows     100 + 100 / 4 = 125 high; the header row 283..408, the rows from 408
//   "Page N" on the last line, at 6246 - 100 = 6146, with one row free above it: the
//            rows end by 6021, so (6021 - 408) / 125 = 44 rows a page, 45 without a header
//   screen pixels at 96 dpi: padding 3 -> 19, indentation 20 -> 125, button 9 -> 56,
//            strokes 600 / 150 = 4
const lw::PageMetrics kLetter600 {600, 600, 6600, 0, 5100};

TreePrintColumn column(const char* title, int width, bool alignRight = false,
                       TreePrintColumn::SortMark mark = TreePrintColumn::SortMark::None)
{
    TreePrintColumn c;
    c.title = title;
    c.width = width;
    c.alignRight = alignRight;
    c.sortMark = mark;
    return c;
}

TreePrintRow row(int depth, std::vector<std::string> cells, bool hasChildren = false, bool expanded = false)
{
    return {depth, hasChildren, expanded, std::move(cells)};
}

std::vector<DrawnItem> textsOnPage(const RecordingCanvas& canvas, int page)
{
    std::vector<DrawnItem> out;
    for (const auto& item : canvas.texts()) {
        if (item.page == page)
            out.push_back(item);
    }
    return out;
}

TEST(TreePrinter, LaysOutTheWorkedPage)
{
    TreePrintout printout;
    printout.fontName = "Tahoma";
    printout.fontSize = 9;
    printout.columns = {column("Name", 200, false, TreePrintColumn::SortMark::Ascending), column("Size", 80, true), column("Type", 150)};
    printout.rows = {row(0, {"Computer", "", ""}, true, true), row(1, {"Tree", "", ""}, true, true),
                     row(2, {"Docs", "", "folder"}, true, false), row(2, {"a.txt", "1 byte", "plain text document"})};
    RecordingCanvas canvas(kLetter600);
    ASSERT_EQ(lw::printTree(printout, canvas), 1);
    EXPECT_EQ(canvas.fontFamily, "Tahoma");
    EXPECT_EQ(canvas.fontPoints, 9);

    // Columns 200, 80 and 150 screen pixels: 1250, 500 and round(937.5) = 938 on the page,
    // from x = 283: Name at 283, Size at 1533, Type at 2033. Texts start 19 in.
    const std::vector<std::string> expected = {
        "1 295 302 B Name \u25B2", "1 295 1552 B Size", "1 295 2052 B Type",
        // The tree: each level 125 further in, the text after the level's button slot.
        "1 420 427 R Computer", "1 545 552 R Tree", "1 670 677 R Docs", "1 670 2052 R folder",
        // A size sits at the right of its column: 1533 + 500 - 19 - 300 = 1714. A type of
        // 19 characters needs 19 * 50 + 2 * 19 = 988, more than the screen's 938: the
        // column widens and the type is printed whole.
        "1 795 677 R a.txt", "1 795 1714 R 1 byte", "1 795 2052 R plain text document",
        // "Page 1" centred: 283 + (4746 - 283 - 300) / 2 = 2364.
        "1 6146 2364 R Page 1",
    };
    std::vector<std::string> drawn;
    for (const auto& item : canvas.texts())
        drawn.push_back(std::to_string(item.page) + " " + std::to_string(item.y) + " " + std::to_string(item.x) + " " +
                        (item.bold ? "B " : "R ") + item.text);
    std::sort(drawn.begin(), drawn.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a.substr(2)) != std::stoi(b.substr(2)) ? std::stoi(a.substr(2)) < std::stoi(b.substr(2)) : a < b;
    });
    std::vector<std::string> sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a.substr(2)) != std::stoi(b.substr(2)) ? std::stoi(a.substr(2)) < std::stoi(b.substr(2)) : a < b;
    });
    EXPECT_EQ(drawn, sortedExpected);

    // Buttons: 56 square, centred in the level's 125 slot and the 125 row, strokes of 4, a
    // minus inset by 8 across the middle, and a plus where the folder is not expanded.
    // No other mark: no background, no lines between the rows.
    struct Box {
        int left, top, right, bottom;
        bool operator==(const Box&) const = default;
    };
    std::vector<Box> bands;
    for (const auto& band : canvas.bands()) {
        EXPECT_EQ(band.rgb, 0x000000u);
        bands.push_back({band.x, band.y, band.right, band.bottom});
    }
    const std::vector<Box> computer = {{317, 442, 373, 446}, {317, 494, 373, 498}, {317, 442, 321, 498}, {369, 442, 373, 498},
                                       {325, 468, 365, 472}};
    const std::vector<Box> docs = {{567, 692, 623, 696}, {567, 744, 623, 748}, {567, 692, 571, 748}, {619, 692, 623, 748},
                                   {575, 718, 615, 722}, {593, 700, 597, 740}};
    ASSERT_EQ(bands.size(), 5u + 5u + 6u); // Computer and Tree expanded, Docs not; a.txt has none
    EXPECT_EQ(std::vector<Box>(bands.begin(), bands.begin() + 5), computer);
    EXPECT_EQ(std::vector<Box>(bands.begin() + 10, bands.end()), docs);
}

// 2,000 rows flow over 44 a page: 45 pages of 44 and one of 20. Every page repeats the
// header and has its number, the rows keep their order, and nothing leaves the margins.
TEST(TreePrinter, LongTreesFlowOverPagesWithTheHeaderAndNumberOnEach)
{
    TreePrintout printout;
    printout.columns = {column("Name", 300), column("Size", 100, true, TreePrintColumn::SortMark::Descending)};
    for (int i = 1; i <= 2000; ++i)
        printout.rows.push_back(row(0, {"row" + std::to_string(i), std::to_string(i)}));
    struct Case {
        bool showColumns;
        int pages;
        int rowsOnAPage;
    } cases[] = {{true, 46, 44}, {false, 45, 45}};
    for (const Case& c : cases) {
        printout.showColumns = c.showColumns;
        RecordingCanvas canvas(kLetter600);
        ASSERT_EQ(lw::printTree(printout, canvas), c.pages) << c.showColumns;
        int next = 1;
        for (int page = 1; page <= c.pages; ++page) {
            int rows = 0;
            bool header = false;
            bool number = false;
            for (const auto& item : textsOnPage(canvas, page)) {
                EXPECT_GE(item.x, 283);
                EXPECT_LE(item.x + static_cast<int>(lw::characterCount(item.text)) * (item.bold ? 60 : 50), 4746) << item.text;
                EXPECT_GE(item.y, 283);
                EXPECT_LE(item.y + 100, 6246);
                if (item.text == "Name" && item.bold && item.y == 295)
                    header = true;
                else if (item.text == "Page " + std::to_string(page) && item.y == 6146)
                    number = true;
                else if (item.text.starts_with("row")) {
                    EXPECT_EQ(item.text, "row" + std::to_string(next)) << "page " << page;
                    EXPECT_EQ(item.y, (c.showColumns ? 420 : 295) + rows * 125);
                    ++next;
                    ++rows;
                } else {
                    EXPECT_TRUE(c.showColumns) << "the bare tree shows names alone: " << item.text;
                }
            }
            EXPECT_EQ(header, c.showColumns) << "page " << page;
            EXPECT_TRUE(number) << "page " << page;
            EXPECT_EQ(rows, page < c.pages ? c.rowsOnAPage : 2000 - (c.pages - 1) * c.rowsOnAPage) << "page " << page;
        }
        EXPECT_EQ(next, 2001);
    }
}

// The tree stays with its column wherever that column was moved; the bare tree shows it alone.
TEST(TreePrinter, TheTreeIsDrawnInItsOwnColumn)
{
    TreePrintout printout;
    printout.columns = {column("Size", 80, true), column("Name", 200)};
    printout.treeColumn = 1;
    printout.rows = {row(0, {"", "Top"}, true, true), row(1, {"", "Docs"}, true, false)};
    for (bool showColumns : {true, false}) {
        printout.showColumns = showColumns;
        RecordingCanvas canvas(kLetter600);
        lw::printTree(printout, canvas);
        // With columns the names' column starts at 283 + 500 = 783; without, at 283.
        const int x = showColumns ? 783 : 283;
        EXPECT_EQ(canvas.find("Docs").x, x + 125 + 125 + 19) << showColumns;
        ASSERT_EQ(canvas.bands().size(), 11u);
        EXPECT_EQ(canvas.bands()[5].x, x + 125 + 34) << "the second button, a level further in";
        EXPECT_EQ(canvas.find("Size").text.empty(), !showColumns);
    }
}

// Columns too wide on the screen for the page take what their widest value needs, and
// none is left out: 600 screen pixels are 3750 on the page, three such would be far past
// the margin. Needed, with both paddings of 19: "Name" in bold 4 * 60 + 38 = 278 (the
// "a" at level 0 needs 125 + 38 + 50 = 213), the 40 w 40 * 50 + 38 = 2038, "never"
// 5 * 50 + 38 = 288. They start at 283, 561 and 2599.
TEST(TreePrinter, ColumnsTooWideForThePageShrinkToTheirValuesAndAllArePrinted)
{
    TreePrintout printout;
    printout.columns = {column("Name", 600), column("Wide", 600), column("Gone", 100)};
    printout.rows = {row(0, {"a", std::string(40, 'w'), "never"})};
    RecordingCanvas canvas(kLetter600);
    lw::TreeFit fit;
    lw::printTree(printout, canvas, &fit);
    EXPECT_EQ(canvas.find("Gone").x, 2599 + 19);
    EXPECT_EQ(canvas.find("never").x, 2599 + 19);
    EXPECT_EQ(canvas.find(std::string(40, 'w')).x, 561 + 19);
    EXPECT_EQ(fit.fontSize, 9);
    EXPECT_FALSE(fit.shortened);
}

// A value too wide for the page: the tree keeps the chosen size and the widest column gives
// way, its value marked with "…" rather than cut unmarked.
// Needed: Name 278, the 120 x 6038, Size 278 (its title in bold); of the 4463 between the
// margins the narrow two keep theirs and the wide one gets 4463 - 556 = 3907, room for
// (3907 - 38 - 50) / 50 = 76 x and the "…".
TEST(TreePrinter, AValueWiderThanThePageInAnySizeEndsInAnEllipsis)
{
    TreePrintout printout;
    printout.fontSize = 10;
    printout.columns = {column("Name", 100), column("Type", 100), column("Size", 50, true)};
    printout.rows = {row(0, {"a", std::string(120, 'x'), "12"})};
    RecordingCanvas canvas(kLetter600);
    lw::TreeFit fit;
    lw::printTree(printout, canvas, &fit);
    EXPECT_EQ(fit.fontSize, 10);
    EXPECT_EQ(canvas.fontPoints, 10);
    EXPECT_TRUE(fit.shortened);
    EXPECT_EQ(canvas.find(std::string(76, 'x') + "\u2026").x, 561 + 19);
    // The size stays whole at the right of its column: 561 + 3907 + 278 - 19 - 100.
    EXPECT_EQ(canvas.find("12").x, 4627);
    EXPECT_EQ(canvas.find("Size").x, 4468 + 19);
}

} // namespace
