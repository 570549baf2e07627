/*
 * Builds and draws the block of bold lines that opens a page, moving the layout's cursor down as
 * it goes. The page is counted before its number is printed, and the cursor is reset to the top
 * margin, so each call must belong to a page just begun.
 */
#include "print/page_heading.h"

#include "platform/display_formats.h"
#include "platform/text_layout.h"
#include "print/text_fit.h"

namespace lw {
namespace {

constexpr const char* kFiveBlanks = "     ";

std::string optionsLine(const ListingRun& run)
{
    const ListingOptions& o = run.Options;
    std::string line;
    // A missing level count is shown as levelsText gives it for 0, and a missing date kind below
    // as the modified date.
    if (o.IncludeSub)
        line += "Levels: " + levelsText(o.Levels.value_or(0)) + kFiveBlanks;
    if (!o.DirOnly && o.FileDate)
        line += std::string("Date: ") + dateKindText(o.DateType.value_or(DateKind::Modified)) + kFiveBlanks;
    if (!o.IncludeHidden)
        line += std::string("Hidden excluded") + kFiveBlanks;
    if (o.ExcludeEmpty)
        line += std::string("Empty subdirectories excluded") + kFiveBlanks;
    if (hasNonBlank(run.VolumeLabel))
        line += "Disk Label: " + run.VolumeLabel;
    return line;
}

} // namespace

void printPageHeading(Canvas& canvas, PrintLayout& layout, ListingRun& run)
{
    const ListingOptions& o = run.Options;
    ++run.PageNumber;
    layout.x = layout.leftMargin();
    layout.y = inchesToPixels(50, layout.dpiY);
    // Set before the first draw, as wrapping measures in the current style.
    canvas.setBold(true);
    // Every line of the block stays inside the text area, going on over as many lines as
    // it needs; the start path, like every path on the page, is never cut.
    bool first = true;
    const auto draw = [&](const std::string& text, BreakAt breakAt) {
        for (const std::string& line : wrapLines(canvas, text, layout.lineWidth(), breakAt)) {
            // The cursor moves before each line except the first, so it ends on the last line
            // drawn and not below it. The two line heights added at the end therefore leave one
            // blank line under the block.
            if (!first)
                layout.y += layout.lineHeight;
            first = false;
            canvas.drawText(layout.x, layout.y, line);
        }
    };

    draw("Directory of " + run.StartPattern, BreakAt::AnyCharacter);
    if (!o.ExcludeFiles.empty())
        draw("(Excluding " + o.ExcludeFiles + ")", BreakAt::AnyCharacter);
    // The range is printed only when both ends are set.
    if (run.FromFileDate && run.ToFileDate) {
        const DateTimePattern date(run.DateFormat, run.Locale);
        draw("Files dated from " + date.format(*run.FromFileDate) + " to " + date.format(*run.ToFileDate), BreakAt::Blanks);
    }
    std::string pageLine = "Page " + std::to_string(run.PageNumber) + kFiveBlanks + DateTimePattern(run.DateTimeFormat, run.Locale).format(run.StartTime);
    pageLine += o.DirOnly ? std::string(kFiveBlanks) + "Directories only" : std::string(kFiveBlanks) + "Sorted by " + run.SortLabel;
    draw(pageLine, BreakAt::Blanks);
    draw(optionsLine(run), BreakAt::Blanks);
    if (o.PageHeader && hasNonBlank(run.PageHeaderText))
        draw(run.PageHeaderText, BreakAt::Blanks);
    layout.y += 2 * layout.lineHeight;
    canvas.setBold(false);
}

} // namespace lw
