/*
 * Checks the bold heading block at the top of a printed page: which lines appear for which
 * options, at what height, where they wrap or are cut short, and where drawing may go on below
 * them. The tests build a fixed run in memory, adjust its fields, and pass it to one helper that
 * prepares a fresh layout and draws the heading on a recording canvas. The results are compared as
 * strings of y position and text, together with the y at which the layout ends.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/display_formats.h"
#include "print/page_heading.h"
#include "print/recording_canvas.h"
#include "support/listing_fixture.h"

namespace {

using lw::ListingOptions;
using lw::ListingRun;
using lw::test::RecordingCanvas;

// The run as the print command leaves it for the heading: no tree needed.
ListingRun headingRun(const ListingOptions& options)
{
    ListingRun run;
    run.Options = options;
    run.Locale = lw::test::usLocale();
    const auto formats = lw::chooseDisplayFormats(run.Locale);
    run.DateTimeFormat = formats.dateTimeFormat;
    run.DateFormat = formats.dateFormat;
    run.StartFolder = "/data/";
    // Joined once, from the options passed in: changing IncludeFiles on the finished run would not
    // alter this text, so a test that wants another path sets StartPattern itself.
    run.StartPattern = "/data/" + options.IncludeFiles;
    run.SortLabel = "Long Name";
    run.StartTime = {2026, 12, 15, 9, 30, 0};
    return run;
}

struct Drawn {
    std::vector<std::string> lines; // "y text"
    int endY = 0;
};

Drawn drawHeading(ListingRun& run, RecordingCanvas& canvas)
{
    lw::PrintLayout layout = lw::preparePrintLayout(canvas, run);
    // Leaves only this call's heading to compare. On a canvas used twice, the first heading's
    // lines would otherwise come first and shift every index.
    canvas.items.clear();
    lw::printPageHeading(canvas, layout, run);
    Drawn drawn;
    for (const auto& item : canvas.texts()) {
        EXPECT_TRUE(item.bold) << item.text;
        EXPECT_EQ(item.x, 300) << item.text;
        drawn.lines.push_back(std::to_string(item.y) + " " + item.text);
    }
    // The heading must hand back the left margin and regular type, since whatever is drawn next
    // starts from this state.
    EXPECT_EQ(layout.x, 300);
    EXPECT_FALSE(canvas.bold());
    drawn.endY = layout.y;
    return drawn;
}

TEST(PageHeading, LinesForEachOption)
{
    // Shared by the cases that keep the default sort and list files; "Directories only" replaces
    // the sort piece, so that case spells its line out.
    const std::string page = "Page 1     12/15/2026  9:30am     Sorted by Long Name";
    struct Case {
        const char* what;
        std::function<void(ListingRun&)> change;
        std::vector<std::string> lines;
        // Two line heights of 120 below the last line. The first case ends at 780 = 540 + 240,
        // although nothing is drawn at 540: the empty options line still counts.
        int endY;
    } cases[] = {
        {"every option off: the options line is empty but takes its line",
         [](ListingRun& r) { r.Options.IncludeSub = r.Options.FileDate = false; },
         {"300 Directory of /data/*.*", "420 " + page}, 780},
        {"defaults", [](ListingRun&) {}, {"300 Directory of /data/*.*", "420 " + page, "540 Levels: All     Date: Modified     "}, 780},
        {"exclusions, date range, every piece, page header with leading blanks",
         [](ListingRun& r) {
             ListingOptions& o = r.Options;
             o.ExcludeFiles = "*.tmp;*.bak";
             o.Levels = 2;
             o.DateType = lw::DateKind::Created;
             o.IncludeHidden = false;
             o.ExcludeEmpty = true;
             o.PageHeader = true;
             r.PageHeaderText = "  Delivered to Quillon";
             r.VolumeLabel = "BACKUP";
             // The times of day bound the range but are not printed; only the two dates appear in
             // the heading.
             r.FromFileDate = lw::LocalDateTime {2024, 3, 1, 0, 0, 0};
             r.ToFileDate = lw::LocalDateTime {2024, 3, 31, 23, 59, 59};
         },
         {"300 Directory of /data/*.*", "420 (Excluding *.tmp;*.bak)", "540 Files dated from 03/01/2024 to 03/31/2024", "660 " + page,
          // Wider than the 73 characters of the line: broken at a blank.
          "780 Levels: 2     Date: Created     Hidden excluded     Empty subdirectories", "900 excluded     Disk Label: BACKUP",
          "1020   Delivered to Quillon"},
         1260},
        {"a page header of blanks takes no line",
         [](ListingRun& r) {
             r.Options.PageHeader = true;
             r.PageHeaderText = "   ";
         },
         {"300 Directory of /data/*.*", "420 " + page, "540 Levels: All     Date: Modified     "}, 780},
        {"page header text while the option is off",
         [](ListingRun& r) { r.PageHeaderText = "ignored"; },
         {"300 Directory of /data/*.*", "420 " + page, "540 Levels: All     Date: Modified     "}, 780},
        {"directories only: no date piece, no sort",
         [](ListingRun& r) { r.Options.DirOnly = true; },
         {"300 Directory of /data/*.*", "420 Page 1     12/15/2026  9:30am     Directories only", "540 Levels: All     "}, 780},
        {"a blank volume label is no piece",
         [](ListingRun& r) {
             // Without these two pieces the label alone could fill the options line, so a blank
             // one that slipped through would show up at 540.
             r.Options.IncludeSub = r.Options.FileDate = false;
             r.VolumeLabel = "   ";
         },
         {"300 Directory of /data/*.*", "420 " + page}, 780},
    };
    for (const auto& c : cases) {
        // A new run for each case keeps one case's changes out of the next and starts the page
        // count at 1 again.
        ListingRun run = headingRun(ListingOptions {});
        c.change(run);
        RecordingCanvas canvas;
        const Drawn drawn = drawHeading(run, canvas);
        EXPECT_EQ(drawn.lines, c.lines) << c.what;
        EXPECT_EQ(drawn.endY, c.endY) << c.what;
    }
}

TEST(PageHeading, CountsPagesFromOne)
{
    ListingRun run = headingRun(ListingOptions {});
    RecordingCanvas canvas;
    drawHeading(run, canvas);
    // The helper prepares a new layout here too, so the count has to outlive the layout to reach
    // 2.
    const Drawn second = drawHeading(run, canvas);
    EXPECT_EQ(second.lines[1], "420 Page 2     12/15/2026  9:30am     Sorted by Long Name");
}

TEST(PageHeading, WideTextsWrapAndTheBlockKeepsRoomForTheListing)
{
    ListingRun run = headingRun(ListingOptions {});
    // 1,505 characters without a blank, so the path can't be wrapped between words and is far too
    // long for three lines.
    run.StartPattern = "/" + std::string(1500, 'p') + "/*.*";
    run.Options.PageHeader = true;
    std::string words;
    for (int i = 0; i < 20; ++i) {
        if (i > 0)
            words += ' ';
        words += "word";
    }
    run.PageHeaderText = words;
    RecordingCanvas canvas;
    const Drawn drawn = drawHeading(run, canvas);
    // 4380 at 60 a bold character: 73 characters a line. The path, broken anywhere, takes
    // three lines at most and keeps its end after the mark; the page header is broken at
    // blanks.
    const std::string shown = "Directory of \u2026" + run.StartPattern.substr(run.StartPattern.size() - (3 * 73 - 14));
    // Three lines of path, one with the page number, one of options and two of page header. It has
    // to be an ASSERT because the indexes below rely on the count.
    ASSERT_EQ(drawn.lines.size(), 3u + 4);
    const auto y = [&](std::size_t line) { return std::to_string(300 + 120 * line) + " "; };
    // The mark is three bytes in UTF-8 but one character wide, so this is 2. The first line
    // therefore holds 75 bytes for its 73 characters, and later offsets shift by 2.
    const std::size_t mark = std::string("\u2026").size() - 1; // bytes beyond its one character
    EXPECT_EQ(drawn.lines[0], y(0) + shown.substr(0, 73 + mark));
    EXPECT_EQ(drawn.lines[1], y(1) + shown.substr(73 + mark, 73));
    EXPECT_EQ(drawn.lines[2], y(2) + shown.substr(146 + mark));
    EXPECT_EQ(drawn.lines[3].substr(0, y(3).size() + 5), y(3) + "Page ");
    // Fourteen words and their 13 blanks make 69 characters; a fifteenth would need 74, one more
    // than fits. The other six words go to the last line.
    const std::string fourteenWords = words.substr(0, 14 * 5 - 1);
    EXPECT_EQ(drawn.lines[5], y(5) + fourteenWords);
    EXPECT_EQ(drawn.lines[6], y(6) + words.substr(14 * 5));
    EXPECT_EQ(drawn.endY, 300 + 120 * 6 + 240);

    run.Options.Orientation = lw::PageOrientation::Landscape; // 6060 wide: 101 characters
    RecordingCanvas landscape;
    // "Directory of " and the mark use 14 of the 101 characters, leaving 87 for the path on the
    // first line.
    EXPECT_EQ(drawHeading(run, landscape).lines[0], "300 Directory of \u2026" + run.StartPattern.substr(run.StartPattern.size() - (3 * 101 - 14), 101 - 14));

    // A page header of 3,000 characters takes a quarter of the page's 49 lines, ending in
    // the mark; on a page of ten lines every piece gives up lines until the block is as
    // short as it can be.
    std::string longHeader;
    while (longHeader.size() < 3000)
        longHeader += "word ";
    // The run is reused, so the orientation goes back to get 73 characters a line again.
    run.Options.Orientation = lw::PageOrientation::Portrait;
    run.PageHeaderText = longHeader;
    RecordingCanvas full;
    const Drawn header = drawHeading(run, full);
    // Whole, the 600 words would need 43 lines at 14 a line; a quarter of 49 lines, rounded down,
    // allows 12.
    ASSERT_EQ(header.lines.size(), 3u + 2 + 12);
    EXPECT_EQ(header.lines.back().substr(header.lines.back().size() - 3), "\u2026");
    RecordingCanvas small({600, 600, 1500 + 450, 0});
    const Drawn shortest = drawHeading(run, small);
    // One line each for path, page number, options and page header; both the path and the page
    // header carry the mark where they were cut.
    ASSERT_EQ(shortest.lines.size(), 4u);
    EXPECT_EQ(shortest.lines[0].substr(0, 20), "300 Directory of \u2026");
    EXPECT_EQ(shortest.lines.back().substr(shortest.lines.back().size() - 3), "\u2026");
    // With the spacing seen above, four lines end at 300 + 3 * 120 + 240 = 900, which leaves room
    // for rows.
    EXPECT_LT(shortest.endY, 1500);
}

} // namespace
