/*
 * Checks the bold heading at the top of a printed page: which lines it has, where they stand and
 * where the body may begin. headingRun builds a run by hand, a test changes it, and drawHeading
 * lays out the page, prints the heading on a recording canvas and returns the lines with the y
 * left for the body. The run is shared state, because printing a heading counts its page number
 * up.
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
    // The formats are derived from the locale, so the locale has to be set first.
    const auto formats = lw::chooseDisplayFormats(run.Locale);
    run.DateTimeFormat = formats.dateTimeFormat;
    run.DateFormat = formats.dateFormat;
    run.StartFolder = "/data/";
    // Built once from the pattern passed in; changing Options.IncludeFiles afterwards does not
    // change the "Directory of" line.
    run.StartPattern = "/data/" + options.IncludeFiles;
    run.SortLabel = "Long Name";
    run.StartTime = {2026, 12, 15, 9, 30, 0};
    return run;
}

struct Drawn {
    std::vector<std::string> lines; // "y text"
    // Where the body starts, 240 below the heading's last line: 540 + 240 = 780 by default.
    int endY = 0;
};

Drawn drawHeading(ListingRun& run, RecordingCanvas& canvas)
{
    lw::PrintLayout layout = lw::preparePrintLayout(canvas, run);
    // Drops whatever the canvas already holds, such as the heading of an earlier call, so that the
    // lines count from this heading's first.
    canvas.items.clear();
    lw::printPageHeading(canvas, layout, run);
    Drawn drawn;
    for (const auto& item : canvas.texts()) {
        EXPECT_TRUE(item.bold) << item.text;
        EXPECT_EQ(item.x, 300) << item.text;
        drawn.lines.push_back(std::to_string(item.y) + " " + item.text);
    }
    // The heading must hand the page over at the left margin and with bold switched off, or the
    // rows after it would start in the wrong place or font.
    EXPECT_EQ(layout.x, 300);
    EXPECT_FALSE(canvas.bold());
    drawn.endY = layout.y;
    return drawn;
}

TEST(PageHeading, LinesForEachOption)
{
    const std::string page = "Page 1     12/15/2026  9:30am     Sorted by Long Name";
    // Each change is applied to a fresh default run, so a case names only what differs. The
    // options line keeps its room when it is empty: the last text then stands at 420, yet the body
    // still starts at 780. Pieces before the disk label carry five blanks behind them, even at the
    // end of the line.
    struct Case {
        const char* what;
        std::function<void(ListingRun&)> change;
        std::vector<std::string> lines;
        int endY;
    } cases[] = {
        {"every option off: the options line is empty but takes its line",
         [](ListingRun& r) { r.Options.IncludeSub = r.Options.FileDate = false; },
         {"300 Directory of /data/*.*", "420 " + page}, 780},
        {"defaults", [](ListingRun&) {}, {"300 Directory of /data/*.*", "420 " + page, "540 Levels: All     Date: Modified     "}, 780},
        {"exclusions, date range, every piece, page header with leading blanks",
         [](ListingRun& r) {
             ListingOptions& o = r.Options;
             // The exclusions and the date range each add a line above the page line, the wrapped
             // options line and the page header one more each. The last text thus stands at 1020
             // and the body at 1260. The options line breaks after 72 characters, as " excluded"
             // would make it 81.
             o.ExcludeFiles = "*.tmp;*.bak";
             o.Levels = 2;
             o.DateType = lw::DateKind::Created;
             o.IncludeHidden = false;
             o.ExcludeEmpty = true;
             o.PageHeader = true;
             r.PageHeaderText = "  Delivered to Quillon";
             r.VolumeLabel = "BACKUP";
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
             r.Options.IncludeSub = r.Options.FileDate = false;
             r.VolumeLabel = "   ";
         },
         {"300 Directory of /data/*.*", "420 " + page}, 780},
    };
    for (const auto& c : cases) {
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
    // Both calls get the same run, which carries the page number from one to the next.
    ListingRun run = headingRun(ListingOptions {});
    RecordingCanvas canvas;
    drawHeading(run, canvas);
    const Drawn second = drawHeading(run, canvas);
    EXPECT_EQ(second.lines[1], "420 Page 2     12/15/2026  9:30am     Sorted by Long Name");
}

TEST(PageHeading, WideTextsWrapOverAsManyLinesAsTheyNeed)
{
    ListingRun run = headingRun(ListingOptions {});
    // With "Directory of " in front this is 1518 characters, so (1518 + 72) / 73 = 21 lines.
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
    // 4380 at 60 a bold character: 73 characters a line, the path broken anywhere and
    // never cut; the page header broken at blanks.
    const std::string first = "Directory of " + run.StartPattern;
    const std::size_t pathLines = (first.size() + 72) / 73;
    // The four further lines are the page line, the options line and two lines of page header.
    // They are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(drawn.lines.size(), pathLines + 4);
    for (std::size_t i = 0; i < pathLines; ++i)
        EXPECT_EQ(drawn.lines[i], std::to_string(300 + 120 * i) + " " + first.substr(73 * i, 73)) << i;
    const auto y = [&](std::size_t line) { return std::to_string(300 + 120 * line) + " "; };
    EXPECT_EQ(drawn.lines[pathLines].substr(0, y(pathLines).size() + 5), y(pathLines) + "Page ");
    // Fourteen words with their blanks are 69 characters; a fifteenth would make 74, one too many.
    // The blank at the break is dropped, so the second line starts at character 70.
    const std::string fourteenWords = words.substr(0, 14 * 5 - 1);
    EXPECT_EQ(drawn.lines[pathLines + 2], y(pathLines + 2) + fourteenWords);
    EXPECT_EQ(drawn.lines[pathLines + 3], y(pathLines + 3) + words.substr(14 * 5));
    EXPECT_EQ(drawn.endY, 300 + 120 * static_cast<int>(pathLines + 3) + 240);

    // drawHeading prepares the layout anew, so the orientation takes effect on the second canvas.
    // Only the first line is compared, as the reused run is already at its second page.
    run.Options.Orientation = lw::PageOrientation::Landscape; // 6060 wide: 101 characters
    RecordingCanvas landscape;
    EXPECT_EQ(drawHeading(run, landscape).lines[0], "300 " + first.substr(0, 101));
}

} // namespace
