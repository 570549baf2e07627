/*
 * Composes the heading of a page as a list of parts, wraps them to the line width, shortens the
 * longest ones towards a budget of half the page and draws the result in bold. The page number in
 * the run goes up before the page line is built from it, and the cursor in the layout ends below
 * the block. linesOnPage supplies both the budget and the limit of the page header text.
 */
#include "print/page_heading.h"

#include <algorithm>

#include "platform/display_formats.h"
#include "platform/text_layout.h"
#include "print/text_fit.h"

namespace lw {
namespace {

constexpr const char* kFiveBlanks = "     ";
// The start path repeats on every page: past three lines it keeps its end.
constexpr std::size_t kMostStartPathLines = 3;
constexpr std::size_t kMostExclusionLines = 2;

// The pieces before the label bring their own trailing blanks as separators, so any of them can be
// left out; the label brings none and goes last.
std::string optionsLine(const ListingRun& run)
{
    const ListingOptions& o = run.Options;
    std::string line;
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

// One piece of the block: its text, how it may break and which end goes when it is cut.
struct HeadingPart {
    std::string prefix;
    std::string text;
    std::string suffix;
    BreakAt breakAt = BreakAt::Blanks;
    CutAt cutAt = CutAt::End;
    std::size_t mostLines = 0; // 0: as many as it needs
    std::vector<std::string> lines;
};

} // namespace

std::size_t linesOnPage(const PrintLayout& layout)
{
    const int top = inchesToPixels(50, layout.dpiY);
    if (layout.lineHeight <= 0 || layout.pageBottom <= top)
        return 1;
    // Rounded up, so a line that starts above the bottom limit counts even if it ends below it:
    // 1000 pixels with lines of 30 give 1029 / 30 = 34, the last starting at 990.
    return static_cast<std::size_t>((layout.pageBottom - top + layout.lineHeight - 1) / layout.lineHeight);
}

void printPageHeading(Canvas& canvas, PrintLayout& layout, ListingRun& run)
{
    const ListingOptions& o = run.Options;
    ++run.PageNumber;
    layout.x = layout.leftMargin();
    layout.y = inchesToPixels(50, layout.dpiY);
    // Bold goes on before the wrapping, which is handed this canvas, so that texts are wrapped in
    // the font they are drawn in.
    canvas.setBold(true);

    std::vector<HeadingPart> parts;
    parts.push_back({"Directory of ", run.StartPattern, {}, BreakAt::AnyCharacter, CutAt::Start, kMostStartPathLines, {}});
    if (!o.ExcludeFiles.empty())
        parts.push_back({"(Excluding ", o.ExcludeFiles, ")", BreakAt::AnyCharacter, CutAt::End, kMostExclusionLines, {}});
    if (run.FromFileDate && run.ToFileDate) {
        const DateTimePattern date(run.DateFormat, run.Locale);
        parts.push_back({{}, "Files dated from " + date.format(*run.FromFileDate) + " to " + date.format(*run.ToFileDate), {},
                         BreakAt::Blanks, CutAt::End, 0, {}});
    }
    std::string pageLine = "Page " + std::to_string(run.PageNumber) + kFiveBlanks + DateTimePattern(run.DateTimeFormat, run.Locale).format(run.StartTime);
    pageLine += o.DirOnly ? std::string(kFiveBlanks) + "Directories only" : std::string(kFiveBlanks) + "Sorted by " + run.SortLabel;
    parts.push_back({{}, pageLine, {}, BreakAt::Blanks, CutAt::End, 0, {}});
    parts.push_back({{}, optionsLine(run), {}, BreakAt::Blanks, CutAt::End, 0, {}});
    const std::size_t pageLines = linesOnPage(layout);
    // A page of 60 lines grants this text 15. The minimum of 1 matters on tiny pages, because 0
    // would mean no limit.
    if (o.PageHeader && hasNonBlank(run.PageHeaderText))
        parts.push_back({{}, run.PageHeaderText, {}, BreakAt::Blanks, CutAt::End, std::max<std::size_t>(pageLines / 4, 1), {}});

    const int width = layout.lineWidth();
    // Starts from the part's full text each time, so a tighter cut is not made on text already
    // cut.
    const auto wrap = [&](HeadingPart& part, std::size_t most) {
        part.lines = most == 0 ? wrapLines(canvas, part.prefix + part.text + part.suffix, width, part.breakAt)
                               : wrapWithin(canvas, part.prefix, part.text, part.suffix, width, part.breakAt, most, part.cutAt);
    };
    std::size_t total = 2; // the two lines between the block and the listing
    for (HeadingPart& part : parts) {
        wrap(part, part.mostLines);
        total += part.lines.size();
    }
    // The block repeats on every page: it takes at most half of it, so that every page has
    // room for the listing. The part with the most lines gives up a line first.
    const std::size_t budget = std::max<std::size_t>(pageLines / 2, 1);
    while (total > budget) {
        // Of equally long parts the first is taken. With 20 lines a page the budget is 10: parts
        // of 3, 2, 1, 1 and 5 lines plus 2 make 14, and if each new wrap saves one line, the 5
        // drops to 4 and 3, the path to 2, then the 3 to 2.
        const auto longest = std::max_element(parts.begin(), parts.end(),
                                              [](const HeadingPart& a, const HeadingPart& b) { return a.lines.size() < b.lines.size(); });
        if (longest->lines.size() <= 1)
            break;
        const std::size_t before = longest->lines.size();
        wrap(*longest, before - 1);
        total -= before - longest->lines.size();
        if (longest->lines.size() >= before)
            break;
    }

    bool first = true;
    for (const HeadingPart& part : parts) {
        for (const std::string& line : part.lines) {
            if (!first)
                layout.y += layout.lineHeight;
            first = false;
            canvas.drawText(layout.x, layout.y, line);
        }
    }
    // The cursor is still at the top of the last line drawn, so this leaves one blank line.
    layout.y += 2 * layout.lineHeight;
    canvas.setBold(false);
}

} // namespace lw
