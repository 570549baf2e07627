/*
 * Writes the lines that open an export, one block shared by several formats: the start pattern, an
 * optional date range, the start time, the options behind the listing and an optional page header.
 * The style supplies the separator, the markup and the quoting, while the listing's options decide
 * which pieces appear. In HTML the bold text begun on the first line is closed by the last one,
 * which also opens the table; the calling writer has to fill and close that table.
 */
#include "export/header_block.h"

#include "platform/display_formats.h"
#include "platform/text_layout.h"

namespace lw {

void writeHeaderBlock(OutputFile& out, const ListingRun& run, const HeaderBlockStyle& style)
{
    const ListingOptions& o = run.Options;
    const std::string& sep = style.separator;
    const auto quoted = [&style](const std::string& text) { return style.quoteText ? style.quoteText(text) : text; };
    const DateTimePattern dateTime(run.DateTimeFormat, run.Locale);
    const DateTimePattern date(run.DateFormat, run.Locale);

    std::string line = style.html ? "<B>" : "";
    line += "Directory of: " + quoted(run.StartPattern);
    if (!o.ExcludeFiles.empty())
        line += " (Excluding " + quoted(o.ExcludeFiles) + ")";
    if (style.html)
        line += "<BR>";
    out.writeLine(line);

    // Both ends must be set: a range with one end gets no line.
    if (run.FromFileDate && run.ToFileDate) {
        line = "Files dated from " + date.format(*run.FromFileDate) + " to " + date.format(*run.ToFileDate);
        if (style.html)
            line += "<BR>";
        out.writeLine(line);
    }

    const std::string now = dateTime.format(run.StartTime);
    const bool hasLabel = hasNonBlank(run.VolumeLabel);
    if (o.DirOnly) {
        out.writeLine(now + sep + "Directories only" + (style.html ? "<BR>" : ""));
        // Unlike the files listing, this line keeps both separators and ends in a blank
        // when there is no label.
        line.clear();
        // IncludeSub requires Levels to hold a value, here and in the files listing below.
        if (o.IncludeSub)
            line += "Levels: " + levelsText(*o.Levels) + sep;
        if (!o.IncludeHidden)
            line += "Hidden excluded";
        line += sep;
        if (o.ExcludeEmpty)
            line += "Empty subdirectories excluded";
        line += sep;
        line += hasLabel ? "Disk Label: " + quoted(run.VolumeLabel) : " ";
        if (style.html)
            line += "<P>";
        out.writeLine(line);
        if (style.commaDelimitedColumnLine) {
            out.endLine();
            out.writeLine("Directory,Files,Bytes");
        }
    } else {
        out.writeLine(now + sep + "Sorted by " + run.SortLabel + (style.html ? "<BR>" : ""));
        // In this listing a piece brings its own separator, so one that is left out leaves no gap;
        // without a label the line ends in the separator of the last piece shown.
        line.clear();
        if (o.IncludeSub)
            line += "Levels: " + levelsText(*o.Levels) + sep;
        if (o.FileDate)
            line += std::string("Date: ") + dateKindText(o.DateType.value_or(DateKind::Modified)) + sep;
        if (!o.IncludeHidden)
            line += "Hidden excluded" + sep;
        if (o.ExcludeEmpty)
            line += "Empty subdirectories excluded" + sep;
        if (hasLabel)
            line += "Disk Label: " + quoted(run.VolumeLabel);
        if (style.html)
            line += "<P>";
        out.writeLine(line);
    }

    if (o.PageHeader && hasNonBlank(run.PageHeaderText))
        out.writeLine(quoted(run.PageHeaderText) + (style.html ? "<P>" : ""));
    if (style.html)
        out.writeLine("</B><P>" + style.htmlTableTag);
    out.endLine();
}

} // namespace lw
