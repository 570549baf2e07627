#include "print/print_layout.h"

namespace lw {

std::int64_t roundHalfEven(std::int64_t numerator, std::int64_t denominator)
{
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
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
    // 0.5 in, then 3.75 in apart for two columns or 1.75 in apart for four.
    const int pitch = ColumnCount == 2 ? 375 : ColumnCount == 4 ? 175 : 0;
    return inchesToPixels(50 + slot * pitch, DpiX);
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

int listingFontPoints(const ListingOptions& options)
{
    return options.FontSizeIndex >= 0 && options.FontSizeIndex <= 4 ? 8 + options.FontSizeIndex : 10;
}

PrintLayout PreparePrintLayout(Canvas& canvas, const ListingOptions& o)
{
    PrintLayout layout;
    const PageMetrics page = canvas.metrics();
    const bool landscape = o.Orientation == PageOrientation::Landscape;
    layout.DpiX = page.dpiX;
    layout.DpiY = page.dpiY;
    layout.PageBottom = page.pageHeight - page.topOffset - inchesToPixels(75, page.dpiY);

    canvas.setFont(o.FontName, listingFontPoints(o));
    canvas.setBold(false);
    layout.ShortNameWidth = canvas.textWidth("MMMMMMMM.MMM");
    layout.DateWidth = canvas.textWidth("99/99/9999  99:99am");
    layout.SizeWidth = canvas.textWidth("9,999,999,999");
    layout.AttrWidth = canvas.textWidth("ARHS");
    layout.TypeWidth = inchesToPixels(180, page.dpiX);
    layout.DirCountX = inchesToPixels(landscape ? 765 : 570, page.dpiX);
    layout.DirBytesX = inchesToPixels(landscape ? 810 : 585, page.dpiX) + canvas.textWidth("99,999 files  ");
    layout.LineHeight = static_cast<int>(roundHalfEven(12 * static_cast<std::int64_t>(canvas.textHeight("M")), 10));
    layout.ColumnGap = inchesToPixels(15, page.dpiX);
    layout.LineWidthInches = landscape ? 1010 : 730;
    layout.DirLineWidthInches = landscape ? 700 : 500;
    layout.BandRight = inchesToPixels(landscape ? 1060 : 810, page.dpiX);

    if (o.LongName) {
        int width = layout.lineWidth();
        const auto take = [&](bool shown, int columnWidth) {
            if (shown)
                width -= columnWidth + layout.ColumnGap;
        };
        take(o.ShortName, layout.ShortNameWidth);
        take(o.FileDate, layout.DateWidth);
        take(o.FileSize, layout.SizeWidth);
        take(o.FileAttr, layout.AttrWidth);
        take(o.FileType, layout.TypeWidth);
        layout.LongNameWidth = width;
    }
    layout.ColumnCount = printColumnCount(o);
    layout.X = layout.leftMargin();
    return layout;
}

} // namespace lw
