#include "print/print_layout.h"

#include <algorithm>

#include "print/widest_values.h"

namespace lw {
namespace {

// Sizes and byte totals are 64-bit: at most 20 digits.
constexpr int kSizeDigits = 20;
// A folder's file count: no file system holds ten thousand million entries in one folder.
constexpr int kCountDigits = 10;

std::vector<FieldWidth> shownColumns(const ListingOptions& o, const PrintLayout& l, const FolderColumnWidths& folder)
{
    std::vector<FieldWidth> shown;
    if (o.ShortName)
        shown.push_back({RowField::ShortName, std::min(l.shortNameWidth, folder.shortName)});
    if (o.LongName)
        shown.push_back({RowField::LongName, leastLongNameWidth(l.dpiX)});
    if (o.FileType)
        shown.push_back({RowField::Type, std::min(l.typeWidth, folder.type)});
    if (o.FileSize)
        shown.push_back({RowField::Size, std::min(l.sizeWidth, folder.size)});
    if (o.FileDate)
        shown.push_back({RowField::Date, l.dateWidth});
    if (o.FileAttr)
        shown.push_back({RowField::Attributes, l.attrWidth});
    return shown;
}

// The folders-only columns: the count and the byte total where the layout puts them when
// they fit, moved left as far as the widest values need, the folder's name before them.
void placeFolderTotals(Canvas& canvas, PrintLayout& l, bool landscape, const std::string& separator)
{
    l.dirCountWidth = canvas.textWidth(widestNumberText(canvas, kCountDigits, separator) + " files");
    l.dirBytesWidth = canvas.textWidth(widestNumberText(canvas, kSizeDigits, separator) + " bytes");
    const int describedCountX = inchesToPixels(landscape ? 765 : 570, l.dpiX);
    const int describedBytesX = inchesToPixels(landscape ? 810 : 585, l.dpiX) + canvas.textWidth("99,999 files  ");
    // Placed from the right: the byte total ends at the right edge at the latest, and the count
    // ends at least one gap before it. The name gets what remains, but no less than one gap, so a
    // narrow sheet cannot give it a negative width.
    l.dirBytesX = std::min(describedBytesX, l.rightEdge - l.dirBytesWidth);
    l.dirCountX = std::min(describedCountX, l.dirBytesX - l.columnGap - l.dirCountWidth);
    l.dirNameWidth = std::max(std::min(l.dirLineWidth(), l.dirCountX - l.columnGap - l.leftMargin()), l.columnGap);
}

} // namespace

std::int64_t roundHalfEven(std::int64_t numerator, std::int64_t denominator)
{
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    // Division cuts towards zero, so a negative result is first turned into the floor with a
    // positive remainder. -5 / 2 gives -2 and -1, corrected to -3 and 1; the tie below then moves
    // the odd -3 up to -2.
    if (remainder < 0) {
        --quotient;
        remainder += denominator;
    }
    if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

int inchesToPixels(int hundredths, int dpi)
{
    return static_cast<int>(roundHalfEven(static_cast<std::int64_t>(hundredths) * dpi, 100));
}

int PrintLayout::slotX(int slot) const
{
    // 0.5 in, then 3.75 in apart for two columns or 1.75 in apart for four, as far as the
    // text area is as wide as a Letter sheet's in portrait; on a narrower one the slots
    // close up in proportion, so that the last keeps its share of the line.
    const int pitch = columnCount == 2 ? 375 : columnCount == 4 ? 175 : 0;
    const int described = inchesToPixels(kSlotLineHundredths, dpiX);
    if (lineWidth() >= described)
        return inchesToPixels(50 + slot * pitch, dpiX);
    const std::int64_t offset = static_cast<std::int64_t>(slot) * inchesToPixels(pitch, dpiX) * lineWidth();
    return leftMargin() + static_cast<int>(roundHalfEven(offset, described));
}

int printColumnCount(const ListingOptions& o)
{
    const PageColumns columns = o.Columns.value_or(PageColumns::One);
    const int chosen = columns == PageColumns::Two ? 2 : columns == PageColumns::Four ? 4 : 1;
    if (chosen == 1)
        return 1;
    if (o.LongName || o.FileType || o.VerInfo || o.MP3Info)
        return 1;
    const int numeric = (o.FileSize ? 1 : 0) + (o.FileDate ? 1 : 0) + (o.FileAttr ? 1 : 0);
    if ((chosen == 2 && numeric == 3) || (chosen == 4 && numeric >= 1))
        return 1;
    return chosen;
}

int leastLongNameWidth(int dpiX)
{
    return inchesToPixels(150, dpiX);
}

int listingFontPoints(const ListingOptions& options)
{
    // An index outside 0 to 4 falls back to 10 points.
    return options.FontSizeIndex >= 0 && options.FontSizeIndex <= 4 ? 8 + options.FontSizeIndex : 10;
}

PrintLayout preparePrintLayout(Canvas& canvas, const ListingRun& run)
{
    const ListingOptions& o = run.Options;
    PrintLayout layout;
    const PageMetrics page = canvas.metrics();
    const bool landscape = o.Orientation == PageOrientation::Landscape;
    layout.dpiX = page.dpiX;
    layout.dpiY = page.dpiY;
    layout.pageBottom = page.pageHeight - page.topOffset - inchesToPixels(75, page.dpiY);

    canvas.setFont(o.FontName, listingFontPoints(o));
    canvas.setBold(false);
    layout.shortNameWidth = canvas.textWidth("MMMMMMMM.MMM");
    layout.dateWidth = widestDateWidth(canvas, run.DateTimeFormat, run.Locale);
    layout.sizeWidth = canvas.textWidth(widestNumberText(canvas, kSizeDigits, run.Locale.thousandsSeparator));
    layout.attrWidth = canvas.textWidth("ARHS");
    layout.typeWidth = inchesToPixels(180, page.dpiX);
    layout.lineHeight = static_cast<int>(roundHalfEven(12 * static_cast<std::int64_t>(canvas.textHeight("M")), 10));
    layout.columnGap = inchesToPixels(15, page.dpiX);
    layout.lineWidthInches = landscape ? 1010 : 730;
    layout.dirLineWidthInches = landscape ? 700 : 500;
    layout.bandRight = inchesToPixels(landscape ? 1060 : 810, page.dpiX);
    // A sheet narrower than the text area keeps the same margin on its right.
    layout.rightEdge = layout.leftMargin() + inchesToPixels(layout.lineWidthInches, page.dpiX);
    if (page.pageWidth > 0)
        layout.rightEdge = std::min(layout.rightEdge, page.pageWidth - layout.leftMargin());
    // The band keeps at least the margin it has on a Letter sheet, 0.4 in.
    if (page.pageWidth > 0)
        layout.bandRight = std::min(layout.bandRight, page.pageWidth - inchesToPixels(40, page.dpiX));
    placeFolderTotals(canvas, layout, landscape, run.Locale.thousandsSeparator);

    layout.columnCount = printColumnCount(o);
    layout.slotWidth = layout.lineWidth();
    if (layout.columnCount > 1) {
        const int pitch = layout.slotX(1) - layout.slotX(0);
        layout.slotWidth = std::min(pitch - layout.columnGap, layout.rightEdge - layout.slotX(layout.columnCount - 1));
    }
    planFileRow(layout, o, {});
    layout.x = layout.leftMargin();
    return layout;
}

void planFileRow(PrintLayout& layout, const ListingOptions& options, const FolderColumnWidths& folder)
{
    const int continuationIndent = layout.detailIndent() - layout.leftMargin();
    layout.row = planRow(shownColumns(options, layout, folder), layout.slotWidth, layout.columnGap, continuationIndent);
    layout.longNameWidth = 0;
    for (const PlacedField& field : layout.row) {
        if (field.field == RowField::LongName)
            layout.longNameWidth = field.width;
    }
}

int sizeColumnWidth(Canvas& canvas, std::uint64_t largest, const std::string& thousandsSeparator)
{
    int digits = 1;
    for (std::uint64_t rest = largest; rest >= 10; rest /= 10)
        ++digits;
    return canvas.textWidth(widestNumberText(canvas, digits, thousandsSeparator));
}

} // namespace lw
