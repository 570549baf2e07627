/*
 * Checks the pixel geometry that preparePrintLayout derives from a canvas and the listing options
 * against figures worked out by hand. Options pass through usRun into a ListingRun and are
 * measured on a RecordingCanvas, whose fixed advance makes a text's width its character count
 * times 50. Rounding and the choice of a column count are checked by calling their functions
 * directly, without a canvas, over tables of cases.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/display_formats.h"
#include "print/print_layout.h"
#include "print/recording_canvas.h"
#include "support/test_locales.h"

namespace {

using lw::ListingOptions;
using lw::PrintLayout;
using lw::test::RecordingCanvas;

// The locale is pinned because the expected widths depend on its date text. It has to be set
// before DateTimeFormat, which is chosen from it.
lw::ListingRun usRun(const ListingOptions& options)
{
    lw::ListingRun run;
    run.Options = options;
    run.Locale = lw::test::usLocale();
    run.DateTimeFormat = lw::chooseDisplayFormats(run.Locale).dateTimeFormat;
    return run;
}

TEST(PrintLayout, WorkedPortraitPageAt600Dpi)
{
    RecordingCanvas canvas; // 600 dpi, Letter, "M" 100 high, 50 a character
    ListingOptions options; // long name, size, date, attributes
    options.FontName = "Courier";
    options.FontSizeIndex = 3;
    const PrintLayout layout = lw::preparePrintLayout(canvas, usRun(options));

    EXPECT_EQ(canvas.fontFamily, "Courier");
    EXPECT_EQ(canvas.fontPoints, 11);
    EXPECT_FALSE(canvas.bold());
    // At 600 dpi a hundredth of an inch is 6 pixels, so the gap of 90 is 0.15 in and the left
    // margin of 300 is 0.5 in. The line height is 1.2 times the text height of 100.
    EXPECT_EQ(layout.lineHeight, 120);
    EXPECT_EQ(layout.columnGap, 90);
    EXPECT_EQ(layout.leftMargin(), 300);
    EXPECT_EQ(layout.detailIndent(), 360);
    EXPECT_EQ(layout.bandLeft(), 288);
    EXPECT_EQ(layout.bandRight, 4860);
    EXPECT_EQ(layout.typeWidth, 1080);
    EXPECT_EQ(layout.pageBottom, 6600 - 450);
    // Widest texts in the regular style: "MMMMMMMM.MMM", "12/28/2000  10:58pm", a size
    // of 20 digits and 6 separators, "ARHS".
    EXPECT_EQ(layout.shortNameWidth, 600);
    // 19 characters of 50; the size below is 26 of them and the attributes 4. The short name and
    // type widths are set too, though neither column is chosen here.
    EXPECT_EQ(layout.dateWidth, 950);
    EXPECT_EQ(layout.sizeWidth, 1300);
    EXPECT_EQ(layout.attrWidth, 200);
    EXPECT_EQ(layout.lineWidth(), 4380);
    EXPECT_EQ(layout.rightEdge, 4680);
    EXPECT_EQ(layout.dirLineWidth(), 3000);
    // The long name takes what the other chosen columns leave, each counted with its gap: 4380 -
    // 1040 - 1390 - 290 = 1660.
    EXPECT_EQ(layout.longNameWidth, 4380 - (950 + 90) - (1300 + 90) - (200 + 90));
    // Folders only: "9,999,999,999 files" and a 20-digit "... bytes" end at the right
    // edge, each a gap from the next, which moves them left of 5.7 and 7.02 inches.
    EXPECT_EQ(layout.dirBytesX, 4680 - 32 * 50);
    // The bytes text has 20 digits, 6 separators and " bytes", 32 characters, so it starts at
    // 3080. The count's 19 characters and a gap put it at 2040, which leaves 1650 for the folder's
    // name.
    EXPECT_EQ(layout.dirCountX, 4680 - 32 * 50 - 90 - 19 * 50);
    EXPECT_EQ(layout.dirNameWidth, layout.dirCountX - 90 - 300);
    EXPECT_EQ(layout.columnCount, 1);

    // slotX works from columnCount when it is called, so changing the count in a copy is enough to
    // move the slots: 2250 apart for two, 1050 for four.
    PrintLayout two = layout;
    two.columnCount = 2;
    EXPECT_EQ(two.slotX(0), 300);
    EXPECT_EQ(two.slotX(1), 2550);
    PrintLayout four = layout;
    four.columnCount = 4;
    EXPECT_EQ(four.slotX(0), 300);
    EXPECT_EQ(four.slotX(1), 1350);
    EXPECT_EQ(four.slotX(2), 2400);
    EXPECT_EQ(four.slotX(3), 3450);
}

TEST(PrintLayout, LandscapeWidensLinesButNotSlots)
{
    RecordingCanvas canvas({600, 600, 5100, 60});
    ListingOptions options;
    options.Orientation = lw::PageOrientation::Landscape;
    options.ShortName = options.FileType = true;
    options.FontSizeIndex = 9; // out of the list: the middle entry, 10 points
    const PrintLayout layout = lw::preparePrintLayout(canvas, usRun(options));
    EXPECT_EQ(canvas.fontPoints, 10);
    // The fourth metric, 60 here and 0 on the portrait page, comes off the bottom as well as the
    // 450.
    EXPECT_EQ(layout.pageBottom, 5100 - 60 - 450);
    EXPECT_EQ(layout.lineWidth(), 6060);
    EXPECT_EQ(layout.dirLineWidth(), 4200);
    EXPECT_EQ(layout.bandRight, 6360);
    EXPECT_EQ(layout.dirBytesX, 6360 - 1600);
    EXPECT_EQ(layout.dirCountX, 6360 - 1600 - 90 - 950);
    // Short name and type are chosen here, so they are subtracted with their gaps too, 600 + 90
    // and 1080 + 90, which leaves 1480.
    EXPECT_EQ(layout.longNameWidth, 6060 - 690 - 1040 - 1390 - 290 - 1170);
}

// Slots and the band where the described positions fit (Letter) and on narrower sheets,
// where they close up in proportion to the text area and the band keeps 0.4 in from the
// edge: every slot keeps a positive width and stays inside the text area.
TEST(PrintLayout, SlotsAndBandFollowANarrowSheet)
{
    struct Case {
        const char* what;
        int pageWidth;
        std::vector<int> two, four;
        int bandRight, twoSlotWidth, fourSlotWidth;
    } cases[] = {
        {"Letter", 5100, {300, 2550}, {300, 1350, 2400, 3450}, 4860, 2130, 960},
        // Text area 4361 wide, against 4380: slot s at 300 + s × pitch × 4361 / 4380.
        {"A4", 4961, {300, 2540}, {300, 1345, 2391, 3436}, 4721, 2121, 955},
        // Text area 2896 wide.
        {"A5", 3496, {300, 1788}, {300, 994, 1688, 2383}, 3256, 1398, 604},
    };
    for (const auto& c : cases) {
        for (const int columns : {2, 4}) {
            RecordingCanvas canvas({600, 600, 6600, 0, c.pageWidth});
            ListingOptions options;
            options.LongName = options.FileAttr = false;
            options.ShortName = true;
            // Four columns are tried with the short name alone, a choice for which
            // ColumnCountRules expects four.
            if (columns == 4)
                options.FileSize = options.FileDate = false;
            options.Columns = columns == 2 ? lw::PageColumns::Two : lw::PageColumns::Four;
            const PrintLayout layout = lw::preparePrintLayout(canvas, usRun(options));
            // Stops the test on a wrong count, since the slots read below would then belong to
            // another arrangement.
            ASSERT_EQ(layout.columnCount, columns) << c.what;
            std::vector<int> slots;
            for (int s = 0; s < columns; ++s)
                slots.push_back(layout.slotX(s));
            // Each position is rounded once, from the whole distance. On A4 the third of four is
            // 300 + 2100 × 4361 / 4380 = 2390.9, so 2391; adding a rounded pitch of 1045 twice
            // would give 2390.
            EXPECT_EQ(slots, columns == 2 ? c.two : c.four) << c.what << " in " << columns;
            // The width is the smaller of the pitch less the gap and the room from the last slot
            // to the right edge. Two slots on Letter get 4680 - 2550 = 2130, not 2250 - 90 = 2160;
            // on A5 the gap decides, 1488 - 90 = 1398.
            EXPECT_EQ(layout.slotWidth, columns == 2 ? c.twoSlotWidth : c.fourSlotWidth) << c.what << " in " << columns;
            EXPECT_LE(slots.back() + layout.slotWidth, layout.rightEdge) << c.what << " in " << columns;
            EXPECT_EQ(layout.bandRight, c.bandRight) << c.what;
        }
    }
}

// An exact half goes to the even neighbour, so 37.5 rises to 38 while 36.5 falls to 36; other
// fractions go to the nearest pixel.
TEST(PrintLayout, LengthsRoundHalvesToEven)
{
    struct Case {
        int hundredths;
        int dpi;
        int pixels;
    } cases[] = {
        {50, 75, 38},   // 37.5
        {50, 73, 36},   // 36.5
        {15, 150, 22},  // 22.5
        {15, 170, 26},  // 25.5
        {48, 96, 46},   // 46.08
        {180, 96, 173}, // 172.8
        {730, 300, 2190},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lw::inchesToPixels(c.hundredths, c.dpi), c.pixels) << c.hundredths << " at " << c.dpi;
    EXPECT_EQ(lw::roundHalfEven(12 * 85, 10), 102);
    EXPECT_EQ(lw::roundHalfEven(12 * 95, 10), 114);  // 114.0
    // 2.5 falls to 2 and 3.5 rises to 4, where rounding halves up would give 3 and 4.
    EXPECT_EQ(lw::roundHalfEven(25, 10), 2);
    EXPECT_EQ(lw::roundHalfEven(35, 10), 4);
}

// A choice that does not fit several columns falls back to one; four with attributes gives 1, not
// 2. Image and document lines do not prevent several columns, while version and MP3 lines do.
TEST(PrintLayout, ColumnCountRules)
{
    struct Case {
        const char* what;
        lw::PageColumns columns;
        std::function<void(ListingOptions&)> change;
        int expected;
    } cases[] = {
        {"one chosen", lw::PageColumns::One, [](ListingOptions&) {}, 1},
        {"two: short, size, date", lw::PageColumns::Two, [](ListingOptions& o) { o.FileAttr = false; }, 2},
        {"two: short, size, date, attributes", lw::PageColumns::Two, [](ListingOptions&) {}, 1},
        {"two: short alone", lw::PageColumns::Two, [](ListingOptions& o) { o.FileSize = o.FileDate = o.FileAttr = false; }, 2},
        {"two with the long name", lw::PageColumns::Two, [](ListingOptions& o) { o.FileAttr = false; o.LongName = true; }, 1},
        {"two with the type", lw::PageColumns::Two, [](ListingOptions& o) { o.FileAttr = false; o.FileType = true; }, 1},
        {"two with version lines", lw::PageColumns::Two, [](ListingOptions& o) { o.FileAttr = false; o.VerInfo = true; }, 1},
        {"two with MP3 lines", lw::PageColumns::Two, [](ListingOptions& o) { o.FileAttr = false; o.MP3Info = true; }, 1},
        {"two with image and document lines", lw::PageColumns::Two, [](ListingOptions& o) { o.FileAttr = false; o.ImageInfo = o.MSOffice = true; }, 2},
        {"four: short alone", lw::PageColumns::Four, [](ListingOptions& o) { o.FileSize = o.FileDate = o.FileAttr = false; }, 4},
        {"four with attributes", lw::PageColumns::Four, [](ListingOptions& o) { o.FileSize = o.FileDate = false; }, 1},
        {"four with image lines", lw::PageColumns::Four, [](ListingOptions& o) { o.FileSize = o.FileDate = o.FileAttr = false; o.ImageInfo = true; }, 4},
        {"four with the long name", lw::PageColumns::Four, [](ListingOptions& o) { o.FileSize = o.FileDate = o.FileAttr = false; o.LongName = true; }, 1},
    };
    for (const auto& c : cases) {
        ListingOptions options;
        options.LongName = false;
        options.ShortName = true;
        options.Columns = c.columns;
        // Runs after the common settings so that a case can override them, as those that turn the
        // long name back on do. Size, date and attributes are on by default, so cases without them
        // switch them off.
        c.change(options);
        EXPECT_EQ(lw::printColumnCount(options), c.expected) << c.what;
    }
}

} // namespace
