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

void PrintPageHeading(Canvas& canvas, PrintLayout& layout, ListingRun& run)
{
    const ListingOptions& o = run.Options;
    // Typed texts of any length stay inside the text area; the layout wraps only the first line.
    const int areaWidth = layout.lineWidth();
    ++run.PageNumber;
    layout.X = layout.leftMargin();
    layout.Y = inchesToPixels(50, layout.DpiY);
    canvas.setBold(true);

    const std::string first = "Directory of " + run.StartPattern;
    if (canvas.textWidth(first) > areaWidth) {
        const WrappedText wrapped = wrapAtWidth(canvas, first, areaWidth);
        canvas.drawText(layout.X, layout.Y, wrapped.first);
        layout.Y += layout.LineHeight;
        canvas.drawText(layout.X, layout.Y, wrapped.rest);
    } else {
        canvas.drawText(layout.X, layout.Y, first);
    }
    if (!o.ExcludeFiles.empty()) {
        layout.Y += layout.LineHeight;
        canvas.drawText(layout.X, layout.Y, fitToWidth(canvas, "(Excluding " + o.ExcludeFiles + ")", areaWidth));
    }
    layout.Y += layout.LineHeight;

    if (run.FromFileDate && run.ToFileDate) {
        const DateTimePattern date(run.DateFormat, run.Locale);
        canvas.drawText(layout.X, layout.Y, "Files dated from " + date.format(*run.FromFileDate) + " to " + date.format(*run.ToFileDate));
        layout.Y += layout.LineHeight;
    }

    std::string pageLine = "Page " + std::to_string(run.PageNumber) + kFiveBlanks + DateTimePattern(run.DateTimeFormat, run.Locale).format(run.StartTime);
    pageLine += o.DirOnly ? std::string(kFiveBlanks) + "Directories only" : std::string(kFiveBlanks) + "Sorted by " + run.SortLabel;
    canvas.drawText(layout.X, layout.Y, pageLine);
    layout.Y += layout.LineHeight;

    canvas.drawText(layout.X, layout.Y, optionsLine(run));

    if (o.PageHeader && hasNonBlank(run.PageHeaderText)) {
        layout.Y += layout.LineHeight;
        canvas.drawText(layout.X, layout.Y, fitToWidth(canvas, run.PageHeaderText, areaWidth));
    }
    layout.Y += 2 * layout.LineHeight;
    canvas.setBold(false);
}

} // namespace lw
