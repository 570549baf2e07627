#include "print/listing_page_writer.h"

#include <algorithm>

#include "listing/folder_path.h"
#include "listing/summary_text.h"
#include "platform/text_layout.h"
#include "print/page_heading.h"
#include "print/text_fit.h"

namespace lw {
namespace {

constexpr std::uint32_t kShadeColour = 0xCCCCCC;
constexpr std::size_t kMostContinuedLines = 2;

// The folder as the page shows it: without its trailing "/", the root as it is.
std::string shownFolder(const std::string& folder)
{
    return folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
}

PrintedLine& lineAt(PrintedLines& lines, std::size_t line)
{
    // Growing the list can move its lines, so the returned reference holds only until the next
    // call that adds one.
    if (lines.size() <= line)
        lines.resize(line + 1);
    return lines[line];
}

} // namespace

ListingPageWriter::ListingPageWriter(Canvas& canvas, ListingRun& run) : canvas_(canvas), run_(run) {}

std::string ListingPageWriter::grouped(std::uint64_t value) const
{
    return groupedText(value, run_.Locale.thousandsSeparator);
}

std::string ListingPageWriter::grouped(ByteTotal value) const
{
    return groupedText(value, run_.Locale.thousandsSeparator);
}

TypeNameLookup ListingPageWriter::typeNamesFittedBy(TypeNameLookup lookup)
{
    return [this, lookup = std::move(lookup)](const FoundFile& file) {
        canvas_.setBold(true);
        return fitWithMark(canvas_, lookup ? lookup(file) : std::string(), layout_.typeWidth);
    };
}

bool ListingPageWriter::wantsFolderValues() const
{
    return !run_.Options.DirOnly;
}

void ListingPageWriter::writeFolderValues(const ListingRun&, const FolderValues& values)
{
    const ListingOptions& o = run_.Options;
    canvas_.setBold(false);
    // The widest of the texts, measured until one is as wide as the column can be.
    const auto widest = [this](const std::vector<std::string_view>& texts, int most) {
        int width = 0;
        for (std::size_t i = 0; i < texts.size() && width < most; ++i)
            width = std::max(width, canvas_.textWidth(std::string(texts[i])));
        return std::max(width, 1);
    };
    FolderColumnWidths widths;
    if (o.ShortName)
        widths.shortName = widest(values.names, layout_.shortNameWidth);
    if (o.FileType)
        widths.type = widest(values.typeNames, layout_.typeWidth);
    if (o.FileSize)
        widths.size = sizeColumnWidth(canvas_, values.largestSize, run_.Locale.thousandsSeparator);
    planFileRow(layout_, o, widths);
}

void ListingPageWriter::writeListingStart(const ListingRun&)
{
    layout_ = preparePrintLayout(canvas_, run_);
    printPageHeading(canvas_, layout_, run_);
    atPageTop_ = true;
}

std::size_t ListingPageWriter::addWrapped(PrintedLines& lines, std::size_t line, int x, int width, const std::string& text, bool bold,
                                          BreakAt breakAt)
{
    // The style is set before wrapping because wrapLines measures with the canvas as it stands.
    canvas_.setBold(bold);
    for (std::string& part : wrapLines(canvas_, text, width, breakAt))
        lineAt(lines, line++).texts.push_back({x, std::move(part), bold});
    return line - 1;
}

void ListingPageWriter::startNewPage()
{
    canvas_.newPage();
    printPageHeading(canvas_, layout_, run_);
    atPageTop_ = true;
    // Leaving here keeps atPageTop_ true, so place starts right at the cursor that the heading
    // block left.
    if (!folderShown_ || run_.Options.DirOnly)
        return;
    // The folder goes on: its path again, so that no file stands under no folder.
    const PrintedLines lines = folderLines(true);
    // Drawn directly and not through place, which itself calls this method when a page is full.
    // The cursor ends on the last line of the path, so what follows must go one line lower.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            layout_.y += layout_.lineHeight;
        drawLine(lines[i], layout_.y);
    }
    atPageTop_ = false;
}

void ListingPageWriter::drawLine(const PrintedLine& line, int y)
{
    // The band goes first, since painting it after the texts would cover them.
    if (line.shaded)
        canvas_.fillRect(layout_.bandLeft(), y, layout_.bandRight, y + layout_.lineHeight, kShadeColour);
    for (const PrintedText& text : line.texts) {
        canvas_.setBold(text.bold);
        canvas_.drawText(text.x, y, text.text);
    }
}

void ListingPageWriter::place(const PrintedLines& lines, int lead, std::size_t headingLines)
{
    if (lines.empty())
        return;
    const int lineHeight = layout_.lineHeight;
    // With a line height of 20 and the cursor at 100, a lead of 1 starts at 120, and three lines
    // put the top of the last one at 160. A lead of 0 draws on the cursor's own line, so it suits
    // only callers whose predecessor has already moved the cursor on.
    int y = atPageTop_ ? layout_.y : layout_.y + lead * lineHeight;
    // Kept together where a page can hold it: every line starts above the bottom limit.
    const int last = y + static_cast<int>(lines.size() - 1) * lineHeight;
    // On a fresh page a break would gain no room, so a piece too tall for it starts there and is
    // split by the loop below.
    if (!atPageTop_ && last >= layout_.pageBottom) {
        startNewPage();
        y = atPageTop_ ? layout_.y : layout_.y + lineHeight;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            y += lineHeight;
        // The position is not tested again after this break, so each page takes at least one line
        // and the loop moves forward even under a long repeated path.
        if (y >= layout_.pageBottom && !atPageTop_) {
            // Taller than a page: it goes on over the next.
            startNewPage();
            y = atPageTop_ ? layout_.y : layout_.y + lineHeight;
        }
        drawLine(lines[i], y);
        layout_.y = y;
        atPageTop_ = false;
        // For a path wrapped over two lines this happens after the second, so a break between them
        // does not repeat the path. With headingLines at 0 it never happens.
        if (i + 1 == headingLines)
            folderShown_ = true;
    }
}

void ListingPageWriter::writeFolderHeading(const ListingRun&, const std::string& folder)
{
    // Starting from 0 puts the folder's first record in the leftmost slot and leaves it unshaded.
    // Records still in row_ are dropped here, so the footer of the folder before must have flushed
    // them.
    recordIndex_ = 0;
    row_.clear();
    folder_ = shownFolder(folder);
    folderShown_ = false;
    // The folder's line waits for its first row (or its footer): it never ends a page.
    headingWaits_ = true;
    if (!run_.Options.DirOnly)
        return;
    // Shading alternates over the whole run, not per folder: a count of 0 gives a plain line, 1 a
    // shaded one, 2 a plain one again. A root left out of the shading does not advance the count
    // either, so the next folder gets the turn it would have had.
    const bool shade = run_.Options.PrintShade && run_.ShadeCount % 2 == 1;
    // The root drawn before its search starts the tree listing and keeps no shade; drawn at
    // its first match it takes its turn like any other line.
    const bool unshadedRoot = run_.Options.Tree && folder_ == "/" && run_.headingIsEager();
    folderShaded_ = shade && !unshadedRoot;
    if (run_.Options.PrintShade && !unshadedRoot)
        ++run_.ShadeCount;
}

PrintedLines ListingPageWriter::folderLines(bool continued)
{
    PrintedLines lines;
    if (!continued) {
        addWrapped(lines, 0, layout_.leftMargin(), layout_.lineWidth(), folder_, true, BreakAt::AnyCharacter);
        return lines;
    }
    // Repeated on every page the folder goes on over: past two lines it keeps its end.
    canvas_.setBold(true);
    for (std::string& part : wrapWithin(canvas_, {}, folder_, " (continued)", layout_.lineWidth(), BreakAt::AnyCharacter,
                                        kMostContinuedLines, CutAt::Start))
        lines.push_back({{{layout_.leftMargin(), std::move(part), true}}, false});
    return lines;
}

PrintedLines ListingPageWriter::folderOnlyLines()
{
    const ListingOptions& o = run_.Options;
    PrintedLines lines;
    const int left = layout_.leftMargin();
    if (o.Tree && folder_ != "/") {
        const std::size_t slashes = countSlashes(folder_) + 1;
        const std::size_t base = countSlashes(run_.StartPattern);
        const std::size_t level = slashes > base ? slashes - base : 0;
        canvas_.setBold(false);
        // Four blanks a level, as far as they leave the name half its column.
        const int indent = std::min(canvas_.textWidth(std::string(4 * level, ' ')), layout_.dirNameWidth / 2);
        addWrapped(lines, 0, left + indent, layout_.dirNameWidth - indent, folder_.substr(folder_.rfind('/') + 1), false,
                   BreakAt::AnyCharacter);
    } else {
        addWrapped(lines, 0, left, layout_.dirNameWidth, folder_, false, BreakAt::AnyCharacter);
    }
    const std::uint64_t files = run_.FolderFiles;
    lines.back().texts.push_back({layout_.dirCountX, grouped(files) + (files == 1 ? " file" : " files"), false});
    const std::string bytes = grouped(run_.FolderBytes) + " bytes";
    const int bytesWidth = canvas_.textWidth(bytes);
    if (bytesWidth <= layout_.dirBytesWidth) {
        lines.back().texts.push_back({layout_.dirBytesX, bytes, false});
    } else {
        // The column holds any 64-bit total; a larger one (sparse files can claim nearly
        // 2^63 bytes each) ends at the right edge on a line of its own rather than overprint.
        lines.push_back({{{std::max(layout_.leftMargin(), layout_.rightEdge - bytesWidth), bytes, false}}, false});
    }
    // Beside the counts there is no room: the not-read mark goes on a line of its own.
    if (run_.FolderReadError != 0)
        addWrapped(lines, lines.size(), left, layout_.lineWidth(), folderNotReadText(run_), false, BreakAt::Blanks);
    for (PrintedLine& line : lines)
        line.shaded = folderShaded_;
    return lines;
}

PrintedLines ListingPageWriter::recordLines(const FileRecord& record, const std::vector<DetailLine>& details, int slotX, bool shaded)
{
    PrintedLines lines(1);
    std::size_t line = 0;
    int flowLine = 0;
    for (const PlacedField& field : layout_.row) {
        if (field.line != flowLine) {
            // The columns that did not fit go on below everything the row holds so far.
            flowLine = field.line;
            line = lines.size();
        }
        const int x = slotX + field.x;
        // After a name that wraps, the columns go on from its last line.
        switch (field.field) {
        case RowField::ShortName:
            line = addWrapped(lines, line, x, field.width, record.ShortName, false, BreakAt::AnyCharacter);
            break;
        case RowField::LongName:
            line = addWrapped(lines, line, x, field.width, record.LongName, false, BreakAt::AnyCharacter);
            break;
        case RowField::Type:
            lineAt(lines, line).texts.push_back({x, record.TypeName, false});
            break;
        case RowField::Size: {
            std::string size = grouped(record.Size);
            canvas_.setBold(false);
            const int width = canvas_.textWidth(size);
            lineAt(lines, line).texts.push_back({x + field.width - width, std::move(size), false});
            break;
        }
        case RowField::Date:
            lineAt(lines, line).texts.push_back({x, record.DateText, false});
            break;
        case RowField::Attributes:
            lineAt(lines, line).texts.push_back({x, record.AttrText, false});
            break;
        }
    }
    // A line that only blank fields went to (attributes a file has none of) is no line.
    const auto blank = [](const PrintedLine& l) {
        return std::none_of(l.texts.begin(), l.texts.end(), [](const PrintedText& t) { return hasNonBlank(t.text); });
    };
    lines.erase(std::remove_if(lines.begin() + 1, lines.end(), blank), lines.end());
    for (PrintedLine& rowLine : lines)
        rowLine.shaded = shaded;
    // Detail lines go under their file, inside its slot.
    const int indent = layout_.detailIndent() - layout_.leftMargin();
    for (const DetailLine& detail : details)
        addWrapped(lines, lines.size(), slotX + indent, layout_.slotWidth - indent, detail.Text, false, BreakAt::Blanks);
    return lines;
}

void ListingPageWriter::writeFileRecord(const ListingRun&, const std::string&, const FileRecord& record,
                                        const std::vector<DetailLine>& details)
{
    const std::uint64_t i = recordIndex_++;
    // The column count must be at least 1, as it is the divisor below. With three columns, record
    // 4 goes to slot 1.
    const std::uint64_t columns = static_cast<std::uint64_t>(layout_.columnCount);
    const int slot = static_cast<int>(i % columns);
    // A band runs across the full width, so records standing side by side could not be shaded
    // apart.
    const bool shaded = run_.Options.PrintShade && columns == 1 && i % 2 == 1;
    row_.push_back(recordLines(record, details, layout_.slotX(slot), shaded));
    if (row_.size() == columns)
        flushRow();
}

void ListingPageWriter::flushRow()
{
    if (row_.empty())
        return;
    // The records of a row start on the same line; the next row starts below the tallest.
    PrintedLines row;
    for (PrintedLines& record : row_) {
        for (std::size_t i = 0; i < record.size(); ++i) {
            PrintedLine& line = lineAt(row, i);
            // Records of 1, 3 and 2 lines merge into a row of 3. Their texts already hold their
            // slot's x, so joining them line by line is enough.
            line.shaded = line.shaded || record[i].shaded;
            std::move(record[i].texts.begin(), record[i].texts.end(), std::back_inserter(line.texts));
        }
    }
    row_.clear();
    if (headingWaits_) {
        headingWaits_ = false;
        PrintedLines lines = folderLines(false);
        // Counted before the row is appended, so that place can tell where the folder's line ends.
        const std::size_t headingLines = lines.size();
        std::move(row.begin(), row.end(), std::back_inserter(lines));
        place(lines, 0, headingLines);
    } else {
        place(row, 1);
    }
}

void ListingPageWriter::writeFolderFooter(const ListingRun&, const std::string&)
{
    if (run_.Options.DirOnly) {
        headingWaits_ = false;
        place(folderOnlyLines(), 0);
        layout_.y += layout_.lineHeight;
        return;
    }
    flushRow();
    const std::uint64_t files = run_.FolderFiles;
    PrintedLines lines;
    const bool withHeading = headingWaits_;
    headingWaits_ = false;
    if (withHeading)
        lines = folderLines(false);
    const std::size_t headingLines = lines.size();
    addWrapped(lines, lines.size(), layout_.leftMargin(), layout_.lineWidth(),
               grouped(files) + (files == 1 ? " file;  " : " files;  ") + grouped(run_.FolderBytes) + " bytes" + folderNotReadMark(run_),
               true, BreakAt::Blanks);
    place(lines, withHeading ? 0 : 1, headingLines);
    layout_.y += 2 * layout_.lineHeight;
    folderShown_ = false;
}

void ListingPageWriter::writeGrandTotals(const ListingRun&)
{
    flushRow();
    // Cleared before placing, so that a page break ahead of the totals does not bring back a
    // folder's path.
    folderShown_ = false;
    headingWaits_ = false;
    const int left = layout_.leftMargin();
    const int width = layout_.lineWidth();
    PrintedLines lines;
    addWrapped(lines, 0, left, width, grandTotalText(run_), true, BreakAt::Blanks);
    if (showsUnmatchedFoldersNote(run_))
        addWrapped(lines, lines.size(), left, width, kUnmatchedFoldersNote, true, BreakAt::Blanks);
    place(lines, 1);
    canvas_.setBold(false);
}

} // namespace lw
