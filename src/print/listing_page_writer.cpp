#include "print/listing_page_writer.h"

#include "listing/directory_walk.h"
#include "platform/text_layout.h"
#include "print/page_heading.h"
#include "print/text_fit.h"

namespace lw {
namespace {

constexpr std::uint32_t kShadeColour = 0xCCCCCC;

// The folder as the page shows it: without its trailing "/", the root as it is.
std::string shownFolder(const std::string& folder)
{
    return folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
}

} // namespace

ListingPageWriter::ListingPageWriter(Canvas& canvas, ListingRun& run) : canvas_(canvas), run_(run) {}

std::string ListingPageWriter::grouped(std::uint64_t value) const
{
    return groupedText(value, run_.Locale.thousandsSeparator);
}

TypeNameLookup ListingPageWriter::typeNamesFittedBy(TypeNameLookup lookup)
{
    return [this, lookup = std::move(lookup)](const FoundFile& file) {
        canvas_.setBold(true);
        return fitToWidth(canvas_, lookup ? lookup(file) : std::string(), layout_.TypeWidth);
    };
}

void ListingPageWriter::writeListingStart(const ListingRun&)
{
    layout_ = PreparePrintLayout(canvas_, run_.Options);
    PrintPageHeading(canvas_, layout_, run_);
}

void ListingPageWriter::startNewPage()
{
    canvas_.newPage();
    PrintPageHeading(canvas_, layout_, run_);
}

void ListingPageWriter::breakPageAtBottom()
{
    if (layout_.Y >= layout_.PageBottom)
        startNewPage();
}

void ListingPageWriter::ShadeBand(int y, int lines)
{
    canvas_.fillRect(layout_.bandLeft(), y, layout_.BandRight, y + lines * layout_.LineHeight, kShadeColour);
}

void ListingPageWriter::drawWrapped(const std::string& text, int width, bool cutRest)
{
    if (canvas_.textWidth(text) <= width) {
        canvas_.drawText(layout_.X, layout_.Y, text);
        return;
    }
    const WrappedText wrapped = wrapAtWidth(canvas_, text, width);
    canvas_.drawText(layout_.X, layout_.Y, wrapped.first);
    layout_.Y += layout_.LineHeight;
    canvas_.drawText(layout_.X, layout_.Y, cutRest ? fitToWidth(canvas_, wrapped.rest, width) : wrapped.rest);
}

void ListingPageWriter::writeFolderHeading(const ListingRun&, const std::string& folder)
{
    recordIndex_ = 0;
    PrintDirectoryLine(folder);
}

void ListingPageWriter::PrintDirectoryLine(const std::string& folder)
{
    const ListingOptions& o = run_.Options;
    const std::string dir = shownFolder(folder);
    const bool shade = o.PrintShade && run_.ShadeCount % 2 == 1;
    layout_.X = layout_.leftMargin();

    if (!o.DirOnly) {
        canvas_.setBold(true);
        drawWrapped(dir, layout_.lineWidth(), false);
        return;
    }
    if (o.Tree) {
        if (dir == "/") {
            // The root drawn before its search is the start of the listing and keeps no
            // shade; drawn at its first match it takes its turn like any other line.
            if (run_.headingIsEager()) {
                canvas_.drawText(layout_.X, layout_.Y, dir);
                return;
            }
            if (shade)
                ShadeBand(layout_.Y, 1);
            canvas_.drawText(layout_.X, layout_.Y, dir);
        } else {
            const std::size_t slashes = countSlashes(dir) + 1;
            const std::size_t base = countSlashes(run_.StartPattern);
            const std::size_t level = slashes > base ? slashes - base : 0;
            if (shade)
                ShadeBand(layout_.Y, 1);
            const auto slash = dir.rfind('/');
            canvas_.drawText(layout_.X, layout_.Y, std::string(4 * level, ' ') + dir.substr(slash + 1));
        }
    } else {
        const int width = layout_.dirLineWidth();
        const bool wraps = canvas_.textWidth(dir) > width;
        if (shade)
            ShadeBand(layout_.Y, wraps ? 2 : 1);
        drawWrapped(dir, width, true);
    }
    if (o.PrintShade)
        ++run_.ShadeCount;
}

void ListingPageWriter::writeFileRecord(const ListingRun&, const std::string&, const FileRecord& record,
                                        const std::vector<DetailLine>& details)
{
    const std::uint64_t i = recordIndex_++;
    const std::uint64_t columns = static_cast<std::uint64_t>(layout_.ColumnCount);
    canvas_.setBold(false);
    if (columns == 1 || i % columns == 0)
        layout_.Y += layout_.LineHeight;
    breakPageAtBottom();
    layout_.X = layout_.slotX(static_cast<int>(i % columns));
    if (run_.Options.PrintShade && columns == 1 && i % 2 == 1)
        ShadeBand(layout_.Y, 1);
    drawRecordColumns(record);

    // Details run from their indent to the right edge of the text area.
    const int detailWidth = layout_.leftMargin() + layout_.lineWidth() - layout_.detailIndent();
    for (const DetailLine& detail : details) {
        layout_.Y += layout_.LineHeight;
        breakPageAtBottom();
        layout_.X = layout_.detailIndent();
        canvas_.setBold(false);
        canvas_.drawText(layout_.X, layout_.Y, fitToWidth(canvas_, detail.Text, detailWidth));
    }
}

void ListingPageWriter::drawRecordColumns(const FileRecord& record)
{
    const ListingOptions& o = run_.Options;
    PrintLayout& l = layout_;
    if (o.ShortName) {
        // Short names stand in for long ones on this platform, so they can be any length:
        // cut to their column rather than run into the next.
        canvas_.drawText(l.X, l.Y, fitToWidth(canvas_, record.ShortName, l.ShortNameWidth));
        l.X += l.ShortNameWidth + l.ColumnGap;
    }
    if (o.LongName) {
        drawWrapped(record.LongName, l.LongNameWidth, true);
        l.X += l.LongNameWidth + l.ColumnGap;
    }
    if (o.FileType) {
        canvas_.drawText(l.X, l.Y, record.TypeName);
        l.X += l.TypeWidth + l.ColumnGap;
    }
    if (o.FileSize) {
        const std::string size = grouped(record.Size);
        canvas_.drawText(l.X + l.SizeWidth - canvas_.textWidth(size), l.Y, size);
        l.X += l.SizeWidth + l.ColumnGap;
    }
    if (o.FileDate) {
        canvas_.drawText(l.X, l.Y, record.DateText);
        l.X += l.DateWidth + l.ColumnGap;
    }
    if (o.FileAttr)
        canvas_.drawText(l.X, l.Y, record.AttrText);
}

void ListingPageWriter::writeFolderFooter(const ListingRun&, const std::string&)
{
    const std::uint64_t files = run_.FolderFiles;
    if (run_.Options.DirOnly) {
        layout_.X = layout_.DirCountX;
        canvas_.drawText(layout_.X, layout_.Y, grouped(files) + (files == 1 ? " file" : " files"));
        layout_.X = layout_.DirBytesX;
        canvas_.drawText(layout_.X, layout_.Y, grouped(run_.FolderBytes) + " bytes");
        layout_.Y += layout_.LineHeight;
    } else {
        layout_.Y += layout_.LineHeight;
        layout_.X = layout_.leftMargin();
        canvas_.setBold(true);
        canvas_.drawText(layout_.X, layout_.Y, grouped(files) + (files == 1 ? " file;  " : " files;  ") + grouped(run_.FolderBytes) + " bytes");
        layout_.Y += 2 * layout_.LineHeight;
    }
    breakPageAtBottom();
    canvas_.setBold(false);
}

void ListingPageWriter::writeGrandTotals(const ListingRun&)
{
    PrintGrandTotals();
}

void ListingPageWriter::PrintGrandTotals()
{
    // No page check: the totals may sit below the bottom limit of the last page.
    layout_.Y += layout_.LineHeight;
    layout_.X = layout_.leftMargin();
    canvas_.setBold(true);
    if (run_.Options.IncludeSub) {
        canvas_.drawText(layout_.X, layout_.Y, "Total: " + decimalText(run_.DirCount) + " directories;  " + grouped(run_.TotalFiles) +
                                                   " files;  " + grouped(run_.TotalBytes) + " bytes");
        if (!run_.includesEverything()) {
            layout_.Y += layout_.LineHeight;
            layout_.X = layout_.leftMargin();
            canvas_.drawText(layout_.X, layout_.Y, "Directories with no files matching the specification are not listed or counted in the total.");
        }
    } else {
        canvas_.drawText(layout_.X, layout_.Y, "Total: " + grouped(run_.TotalFiles) + " files;  " + grouped(run_.TotalBytes) + " bytes");
    }
    canvas_.setBold(false);
}

} // namespace lw
