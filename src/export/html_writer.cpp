/*
 * Writes the listing as a single HTML page while the run goes on. The start opens the page and
 * hands the table's tag to the header block, folders and files add rows, and the grand totals
 * close table and page, so the calls must come in that order. In a directories-only listing the
 * heading leaves its table row open for the footer to finish. Shading follows two counters: the
 * one for files restarts in each folder, the one for folder rows runs through the whole listing.
 */
#include "export/html_writer.h"

#include "export/header_block.h"
#include "export/markup_text.h"
#include "listing/folder_path.h"
#include "listing/summary_text.h"
#include "platform/text_layout.h"

namespace lw {
namespace {

std::string link(const std::string& target, const std::string& text)
{
    // The path inside the attribute and the text between the tags go through different functions,
    // as links and visible text follow different escaping rules.
    return "<A HREF=\"" + htmlLinkTarget(target) + "\">" + escapeHtml(text) + "</A>";
}

} // namespace

int HtmlWriter::longNameWidthPercent(const ListingOptions& o)
{
    // With only size and date shown next to the name, 100 - 10 - 15 leaves 75; with all five other
    // columns on, 40 is left, so the result stays positive.
    return 100 - (o.ShortName ? 10 : 0) - (o.FileSize ? 10 : 0) - (o.FileType ? 20 : 0) - (o.FileDate ? 15 : 0) - (o.FileAttr ? 5 : 0);
}

void HtmlWriter::writeListingStart(const ListingRun& run)
{
    out_.writeLine("<HTML>");
    out_.writeLine("<HEAD>");
    // The names are written as the UTF-8 they are: a browser reading the file from disk
    // would otherwise take them for its own default code page.
    out_.writeLine("<meta charset=\"utf-8\">");
    if (settings_.tableBorders) {
        for (const char* line : {"<STYLE TYPE='text/css'>", "  td {border: ridge 1px}",
                                 "  table {border: ridge 2px; border-collapse: collapse}", "</STYLE>"})
            out_.writeLine(line);
    }
    out_.writeLine("</HEAD>");
    out_.writeLine("<BODY>");
    HeaderBlockStyle style;
    style.separator = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
    style.html = true;
    style.quoteText = escapeHtml;
    style.htmlTableTag = settings_.tableBorders ? "<TABLE CELLPADDING=3 BORDER=0 WIDTH=\"95%\">" : "<TABLE CELLSPACING=3 BORDER=0 WIDTH=\"95%\">";
    writeHeaderBlock(out_, run, style);
}

std::string HtmlWriter::folderRowStart()
{
    // The tag comes back without its ">", which the caller adds. The counter moves only while
    // shading is on; otherwise it stays 0 and no row is coloured. With shading, the first row is
    // plain and the second grey.
    std::string start = "<TR ";
    if (shadeCount_ % 2 == 1)
        start += "BGCOLOR=\"#CCCCCC\"";
    if (settings_.shadeAlternateLines)
        ++shadeCount_;
    return start;
}

void HtmlWriter::writeFolderHeading(const ListingRun& run, const std::string& folder)
{
    const std::string path = displayPath(folder);
    // Restarts the shading, so the first file row of each folder is plain.
    fileNumber_ = 0;
    if (!run.Options.DirOnly) {
        out_.writeLine("<TR><TD COLSPAN=6><B>" + escapeHtml(path) + "</B></TD></TR>");
        return;
    }
    // The row stays open: the footer adds the counts.
    if (!run.Options.Tree) {
        out_.write(folderRowStart() + "><TD WIDTH=\"80%\">" + link(path, path) + "</TD>");
    } else if (path == "/") {
        // The root's row bypasses folderRowStart: it is never shaded and does not advance the
        // counter, so the row after it is treated as the first.
        out_.write("<TR><TD>" + escapeHtml(path) + "</TD>");
    } else {
        std::string indent;
        // Three non-breaking spaces for each level, so depth 2 gives six; a browser would collapse
        // ordinary spaces.
        for (std::size_t i = 0; i < 3 * treeDepth(path, run.StartPattern); ++i)
            indent += "&nbsp;";
        out_.write(folderRowStart() + "><TD>" + indent + escapeHtml(lastComponent(path)) + "</TD>");
    }
}

void HtmlWriter::writeFileRecord(const ListingRun& run, const std::string& folder, const FileRecord& record,
                                 const std::vector<DetailLine>& details)
{
    const ListingOptions& o = run.Options;
    line_ = settings_.shadeAlternateLines && fileNumber_ % 2 == 1 ? "<TR BGCOLOR=#CCCCCC>" : "<TR>";
    ++fileNumber_;
    if (o.ShortName) {
        std::string padded;
        // Padded before escaping, so that the width of 15 counts the name's own characters: "&"
        // counts once, not as the five of "&amp;".
        appendPaddedRight(padded, record.ShortName, 15);
        line_ += "<TD>" + escapeHtml(padded) + "</TD>";
    }
    if (o.LongName) {
        // The link needs the whole path, which is folder plus name because the folder ends in "/";
        // the reader sees the name alone.
        line_ += "<TD WIDTH=\"" + std::to_string(longNameWidthPercent(o)) + "%\">" + (settings_.linkNames ? link(folder + record.LongName, record.LongName) : escapeHtml(record.LongName)) + "</TD>";
    }
    if (o.FileType)
        line_ += "<TD WIDTH=\"20%\">" + withNonBreakingSpaces(escapeHtml(record.TypeName)) + "</TD>";
    if (o.FileSize) {
        line_ += "<TD ALIGN=RIGHT WIDTH=\"8%\">";
        appendPaddedLeft(line_, groupedText(record.Size, run.Locale.thousandsSeparator), 15);
        line_ += "</TD>";
    }
    if (o.FileDate) {
        line_ += "<TD WIDTH=\"16%\">&nbsp;";
        appendPaddedRight(line_, withNonBreakingSpaces(trimBlanks(record.DateText)), 19);
        line_ += "</TD>";
    }
    if (o.FileAttr)
        line_ += "<TD WIDTH=\"4%\">  " + record.AttrText + "</TD>";
    for (const DetailLine& detail : details)
        line_ += "<TR><TD COLSPAN=6>&nbsp;&nbsp;&nbsp;&nbsp;" + escapeHtml(detail.Text) + "</TD></TR>";
    line_ += "</TR>";
    out_.writeLine(line_);
    out_.endLine();
}

void HtmlWriter::writeFolderFooter(const ListingRun& run, const std::string&)
{
    const std::string& sep = run.Locale.thousandsSeparator;
    if (run.Options.DirOnly) {
        // Starts with a cell and no <TR>, since it continues the row that writeFolderHeading
        // opened; the </TR> below ends it.
        line_ = "<TD ALIGN=RIGHT>";
        appendPaddedLeft(line_, groupedText(run.FolderFiles, sep), 6);
        // Only a count of exactly 1 takes the singular; 0 reads "files".
        line_ += run.FolderFiles == 1 ? "&nbsp;file</TD><TD ALIGN=RIGHT>" : "&nbsp;files</TD><TD ALIGN=RIGHT>";
        appendPaddedLeft(line_, groupedText(run.FolderBytes, sep), 12);
        line_ += "&nbsp;bytes" + escapeHtml(folderNotReadMark(run)) + "</TD></TR>";
        out_.writeLine(line_);
        return;
    }
    out_.writeLine("<TR><TD COLSPAN=6><B> " + escapeHtml(folderSummaryText(run)) + "</B></TD></TR>");
    out_.writeLine("<TR><TD COLSPAN=6>&nbsp;</TD></TR>");
}

void HtmlWriter::writeGrandTotals(const ListingRun& run)
{
    out_.endLine();
    // Closes the table whose opening tag writeListingStart passed on in htmlTableTag.
    out_.writeLine("</TABLE><P><B> " + grandTotalText(run) + "<BR>");
    if (showsUnmatchedFoldersNote(run))
        out_.writeLine(kUnmatchedFoldersNote);
    out_.writeLine("</B></BODY></HTML>");
}

} // namespace lw
