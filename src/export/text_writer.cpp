#include "export/text_writer.h"

#include "export/header_block.h"
#include "listing/folder_path.h"
#include "listing/summary_text.h"
#include "platform/text_layout.h"

namespace lw {
namespace {

// Names reach a plain text file line by line: a line break in one would start a false
// line, so every control character in a name or path shows as a mark instead.
std::string visibleName(std::string_view name)
{
    return withVisibleCharacters(name, false);
}

// A column is padded to its width but never cut short of it (nor is a name cut where
// its column ends): a value that fills its column would run into the next one, and the
// two would read as one. One blank is put in between where neither side brings one; the
// column just written gives up a blank of its padding for it, where it has one, so the
// columns after it stay where they are.
void keepApart(std::string& line, std::size_t columnStart, std::size_t valueSize)
{
    if (columnStart == 0 || columnStart >= line.size() || line[columnStart - 1] == ' ' || line[columnStart] == ' ')
        return;
    line.insert(columnStart, 1, ' ');
    if (line.size() > columnStart + 1 + valueSize)
        line.pop_back();
}

} // namespace

std::size_t TextWriter::longNameWidth(const ListingOptions& o)
{
    // With only size and date shown, 120 - 15 - 19 leaves 86. All five columns together leave 42,
    // so the subtraction cannot drop below zero. The hash is not counted and extends the line.
    return 120 - (o.ShortName ? 15 : 0) - (o.FileSize ? 15 : 0) - (o.FileType ? 26 : 0) - (o.FileDate ? 19 : 0) - (o.FileAttr ? 3 : 0);
}

void TextWriter::writeListingStart(const ListingRun& run)
{
    HeaderBlockStyle style;
    style.quoteText = visibleName;
    writeHeaderBlock(out_, run, style);
}

void TextWriter::writeFolderHeading(const ListingRun& run, const std::string& folder)
{
    const std::string path = visibleName(displayPath(folder));
    if (!run.Options.DirOnly) {
        out_.endLine();
        out_.writeLine(path);
        return;
    }
    line_.clear();
    if (!run.Options.Tree) {
        appendPaddedRight(line_, path, 60);
    } else if (path == "/") {
        appendPaddedRight(line_, path, 50);
    } else {
        std::string indented(3 * treeDepth(path, run.StartPattern), ' ');
        indented += lastComponent(path);
        appendPaddedRight(line_, indented, 50);
    }
    headingFillsLine_ = line_.back() != ' ';
    out_.write(line_); // the footer completes the line
}

void TextWriter::writeFileRecord(const ListingRun& run, const std::string&, const FileRecord& record,
                                 const std::vector<DetailLine>& details)
{
    const ListingOptions& o = run.Options;
    line_.clear();
    if (o.ShortName)
        appendPaddedRight(line_, visibleName(record.ShortName), 15);
    if (o.LongName) {
        const std::size_t width = longNameWidth(o);
        const std::size_t start = line_.size();
        const std::string name = visibleName(record.LongName);
        const std::string_view shown = leadingCharacters(name, width);
        appendPaddedRight(line_, shown, width);
        keepApart(line_, start, shown.size());
    }
    if (o.FileType) {
        const std::size_t start = line_.size();
        const std::string_view type = leadingCharacters(record.TypeName, 25);
        appendPaddedRight(line_, type, 25);
        keepApart(line_, start, type.size());
    }
    if (o.FileSize) {
        const std::size_t start = line_.size();
        const std::string size = groupedText(record.Size, run.Locale.thousandsSeparator);
        appendPaddedLeft(line_, size, 15);
        keepApart(line_, start, size.size());
    }
    if (o.FileDate) {
        line_ += "  ";
        appendPaddedRight(line_, record.DateText, 19);
    }
    if (o.FileAttr) {
        line_ += "  ";
        line_ += record.AttrText;
    }
    if (o.HashSHA256) {
        line_ += "  ";
        line_ += record.hashText();
    }
    out_.write(line_);
    for (const DetailLine& detail : details) {
        out_.endLine();
        if (detail.Kind == DetailKind::Image) {
            out_.write(detail.Text);
            out_.endLine();
        } else {
            out_.write("  ");
            out_.write(detail.Text);
        }
    }
    out_.endLine();
}

void TextWriter::writeFolderFooter(const ListingRun& run, const std::string&)
{
    const std::string& sep = run.Locale.thousandsSeparator;
    if (run.Options.DirOnly) {
        line_.clear();
        appendPaddedLeft(line_, groupedText(run.FolderFiles, sep), 6);
        // The heading's path was written with its line: a count that fills its width keeps
        // a blank from a path that filled its own.
        if (headingFillsLine_ && line_.front() != ' ')
            line_.insert(0, 1, ' ');
        line_ += run.FolderFiles == 1 ? " file  " : " files ";
        appendPaddedLeft(line_, groupedText(run.FolderBytes, sep), 12);
        line_ += " bytes";
        line_ += folderNotReadMark(run);
        out_.writeLine(line_);
        return;
    }
    if (run.FolderFiles > 0)
        out_.endLine();
    out_.writeLine(folderSummaryText(run));
}

void TextWriter::writeGrandTotals(const ListingRun& run)
{
    out_.endLine();
    out_.writeLine(grandTotalText(run));
    if (showsUnmatchedFoldersNote(run))
        out_.writeLine(kUnmatchedFoldersNote);
}

} // namespace lw
