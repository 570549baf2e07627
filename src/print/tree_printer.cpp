#include "print/tree_printer.h"

#include <algorithm>
#include <numeric>

#include "platform/shown_text.h"
#include "print/print_layout.h"
#include "print/text_fit.h"

namespace lw {

// The page measured for the printout in `fontSize` rather than its own size.
TreePageLayout measureTreePage(const TreePrintout& printout, Canvas& canvas, int fontSize);

namespace {

constexpr std::uint32_t kBlack = 0x000000;

// A length in hundredths of a millimetre, in device pixels.
int millimetresToPixels(int hundredths, int dpi)
{
    // An inch is 2540 hundredths of a millimetre: 1200 at 600 dots per inch is 283.46, so 283
    // pixels.
    return static_cast<int>(roundHalfEven(static_cast<std::int64_t>(hundredths) * dpi, 2540));
}

constexpr const char* kEllipsis = "\u2026";

// A column placed on the page.
struct PlacedColumn {
    int x = 0;
    int width = 0;
    std::size_t cell = 0; // which of the row's cells it shows
    // Points into the printout's own columns, which must stay unchanged while the pages are in
    // use.
    const TreePrintColumn* column = nullptr;
};

// Used both for measuring and for drawing the header, so the room for the sort mark is included in
// the column's width.
std::string titleOf(const TreePrintColumn& column)
{
    switch (column.sortMark) {
    case TreePrintColumn::SortMark::Ascending:
        return column.title + " \u25B2";
    case TreePrintColumn::SortMark::Descending:
        return column.title + " \u25BC";
    case TreePrintColumn::SortMark::None:
        break;
    }
    return column.title;
}

// Each width is cut down, the widest first, until they all add up to `room`: the narrow
// columns (sizes, dates, attributes) stay whole, the wide ones (names, types) share what
// is left equally.
void shareOut(std::vector<int>& widths, int room)
{
    // Works on a sorted copy to find one cap for all columns. For widths 50, 300 and 500 in a room
    // of 600, 50 is kept and 550 remain for two; 300 twice is more than that, so the cap is 275
    // and the result 50, 275 and 275.
    std::vector<int> sorted = widths;
    std::sort(sorted.begin(), sorted.end());
    long long rest = room;
    int cap = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const long long left = static_cast<long long>(sorted.size() - i);
        if (sorted[i] * left > rest) {
            // Rounded down, so the widths may add up to a few pixels less than the room but not to
            // more; a negative room gives a cap of 0.
            cap = static_cast<int>(std::max(0LL, rest / left));
            break;
        }
        rest -= sorted[i];
        // When every width fits, the cap ends as the widest one and nothing is cut.
        cap = sorted[i];
    }
    for (int& width : widths)
        width = std::min(width, cap);
}

class TreePages {
public:
    TreePages(const TreePrintout& printout, Canvas& canvas) : printout_(printout), canvas_(canvas)
    {
        const int dpi = canvas.metrics().dpiX;
        const auto toPage = [&](int screenPixels) {
            return static_cast<int>(roundHalfEven(static_cast<std::int64_t>(screenPixels) * dpi, std::max(printout.screenDpi, 1)));
        };
        indent_ = toPage(printout.indentation);
        padding_ = toPage(3);
        buttonSide_ = toPage(9);
        stroke_ = std::max(1, dpi / 150);

        if (!printout.showColumns) {
            if (printout.treeColumn < printout.columns.size())
                columns_.push_back({0, 0, printout.treeColumn, &printout.columns[printout.treeColumn]});
        } else {
            for (std::size_t i = 0; i < printout.columns.size(); ++i)
                columns_.push_back({0, 0, i, &printout.columns[i]});
        }
        layout_ = measureTreePage(printout, canvas);
        const int room = layout_.right - layout_.left;
        std::vector<int> shown;
        for (const PlacedColumn& column : columns_)
            shown.push_back(printout.showColumns ? toPage(column.column->width) : room);

        fit_.fontSize = printout.fontSize;
        std::vector<int> widths = neededWidths();
        const auto total = [](const std::vector<int>& w) { return std::accumulate(w.begin(), w.end(), 0LL); };
        std::vector<int> wider(widths.size());
        for (std::size_t i = 0; i < widths.size(); ++i)
            wider[i] = std::max(widths[i], shown[i]);
        if (total(wider) <= room) {
            widths = wider;
        } else if (total(widths) > room) {
            // The size is the user's choice and stays: the widest columns give way instead.
            fit_.shortened = true;
            shareOut(widths, room);
        }
        int x = layout_.left;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            columns_[i].x = x;
            columns_[i].width = widths[i];
            x += widths[i];
        }
    }

    TreeFit fit() const { return fit_; }

    int print()
    {
        int page = 0;
        std::size_t row = 0;
        // The body runs before the test, so a tree without rows still gives one page with its
        // header and number.
        do {
            if (page > 0)
                canvas_.newPage();
            ++page;
            if (printout_.showColumns)
                drawHeader();
            for (int slot = 0; slot < layout_.rowsPerPage && row < printout_.rows.size(); ++slot, ++row)
                drawRow(printout_.rows[row], layout_.rowsTop + slot * layout_.rowHeight);
            drawPageNumber(page);
        } while (row < printout_.rows.size());
        return page;
    }

private:
    int textTop(int rowTop) const { return rowTop + (layout_.rowHeight - layout_.lineHeight) / 2; }

    // What the text needs in a column: both paddings, and in the tree's column the levels'
    // indentation with the button slot.
    int neededWidth(const PlacedColumn& column, int depth, const std::string& text)
    {
        // Even a top item is moved in by one indentation, the slot of its button; an item at depth
        // 2 is moved in by three. This must match where drawRow puts the text.
        const int lead = column.cell == printout_.treeColumn ? (depth + 1) * indent_ : 0;
        return lead + 2 * padding_ + canvas_.textWidth(text);
    }

    // Every column's widest title or value in the canvas's current font.
    std::vector<int> neededWidths()
    {
        std::vector<int> widths(columns_.size(), 0);
        if (printout_.showColumns) {
            // Titles are measured in bold because drawHeader draws them so; the values below need
            // the regular style back.
            canvas_.setBold(true);
            for (std::size_t i = 0; i < columns_.size(); ++i)
                widths[i] = 2 * padding_ + canvas_.textWidth(titleOf(*columns_[i].column));
            canvas_.setBold(false);
        }
        for (const TreePrintRow& row : printout_.rows) {
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                const std::size_t cell = columns_[i].cell;
                // A row may hold fewer cells than there are columns, and an empty cell asks for no
                // room.
                if (cell < row.cells.size() && !row.cells[cell].empty())
                    widths[i] = std::max(widths[i], neededWidth(columns_[i], row.depth, row.cells[cell]));
            }
        }
        return widths;
    }

    // A text that does not fit between `left` and the column's right padding ends in "…",
    // so that no value loses characters unmarked.
    void drawCell(const PlacedColumn& column, int left, int rowTop, const std::string& text, bool alignRight = false)
    {
        // Measured from `left`, so a deeply indented item has less room than the column is wide,
        // and none at all once the indentation passes the right padding.
        const int room = column.x + column.width - padding_ - left;
        if (room <= 0 || text.empty())
            return;
        std::string shown = text;
        if (canvas_.textWidth(text) > room) {
            shown = fitToWidth(canvas_, text, room - canvas_.textWidth(kEllipsis)) + kEllipsis;
            // The width of the joined text is checked again, since it need not equal the sum of
            // its parts. If even the ellipsis alone is too wide, the cell stays blank rather than
            // run into its neighbour.
            if (canvas_.textWidth(shown) > room)
                shown = kEllipsis;
            if (canvas_.textWidth(shown) > room)
                return;
        }
        const int x = alignRight ? column.x + column.width - padding_ - canvas_.textWidth(shown) : left;
        canvas_.drawText(x, textTop(rowTop), shown);
    }

    void drawHeader()
    {
        canvas_.setBold(true);
        for (const PlacedColumn& column : columns_)
            drawCell(column, column.x + padding_, layout_.top, titleOf(*column.column));
        canvas_.setBold(false);
    }

    void drawRow(const TreePrintRow& row, int rowTop)
    {
        for (const PlacedColumn& column : columns_) {
            const std::string& text = column.cell < row.cells.size() ? row.cells[column.cell] : std::string();
            if (column.cell != printout_.treeColumn) {
                drawCell(column, column.x + padding_, rowTop, text, column.column->alignRight);
                continue;
            }
            // The tree: one indentation per level, the first holding the top items' buttons.
            const int slotLeft = column.x + row.depth * indent_;
            // The button is left out when its slot would reach beyond a shortened column.
            if (row.hasChildren && slotLeft + indent_ <= column.x + column.width)
                drawButton(slotLeft + (indent_ - buttonSide_) / 2, rowTop + (layout_.rowHeight - buttonSide_) / 2, row.expanded);
            // The text starts after the button slot whether or not there is a button, so items of
            // one level line up.
            drawCell(column, slotLeft + indent_ + padding_, rowTop, text);
        }
    }

    // A square with a minus, and for a folder that is not expanded a plus.
    void drawButton(int left, int top, bool expanded)
    {
        const int side = buttonSide_;
        canvas_.fillRect(left, top, left + side, top + stroke_, kBlack);
        canvas_.fillRect(left, top + side - stroke_, left + side, top + side, kBlack);
        canvas_.fillRect(left, top, left + stroke_, top + side, kBlack);
        canvas_.fillRect(left + side - stroke_, top, left + side, top + side, kBlack);
        const int inset = 2 * stroke_;
        // Centres the bar by its own thickness: with a side of 56 and a stroke of 4 it covers 26
        // to 30 from the top, leaving 26 on both sides.
        const int middle = top + (side - stroke_) / 2;
        canvas_.fillRect(left + inset, middle, left + side - inset, middle + stroke_, kBlack);
        if (!expanded) {
            const int centre = left + (side - stroke_) / 2;
            canvas_.fillRect(centre, top + inset, centre + stroke_, top + side - inset, kBlack);
        }
    }

    void drawPageNumber(int page)
    {
        const std::string text = withArguments(translate("lw::TreePrinter", "Page %1"), {std::to_string(page)});
        canvas_.drawText(layout_.left + (layout_.right - layout_.left - canvas_.textWidth(text)) / 2, layout_.pageNumberTop, text);
    }

    const TreePrintout& printout_;
    Canvas& canvas_;
    TreePageLayout layout_;
    TreeFit fit_;
    std::vector<PlacedColumn> columns_;
    int indent_ = 0;
    int padding_ = 0;
    int buttonSide_ = 0;
    int stroke_ = 1;
};

} // namespace

TreePageLayout measureTreePage(const TreePrintout& printout, Canvas& canvas, int fontSize)
{
    const PageMetrics page = canvas.metrics();
    canvas.setFont(printout.fontName, fontSize);
    canvas.setBold(false);
    TreePageLayout layout;
    layout.left = millimetresToPixels(1200, page.dpiX);
    layout.top = millimetresToPixels(1200, page.dpiY);
    layout.right = page.pageWidth - millimetresToPixels(1500, page.dpiX);
    layout.bottom = page.pageHeight - millimetresToPixels(1500, page.dpiY);
    layout.lineHeight = canvas.textHeight("Ag");
    // A quarter of the line height is added as spacing; textTop() splits it above and below the
    // text.
    layout.rowHeight = layout.lineHeight + layout.lineHeight / 4;
    layout.rowsTop = layout.top + (printout.showColumns ? layout.rowHeight : 0);
    layout.pageNumberTop = layout.bottom - layout.lineHeight;
    // Keeps one row's height clear between the rows and the page number.
    const int rowsBottom = layout.pageNumberTop - layout.rowHeight;
    // However small the sheet, every page takes at least one row, so the tree always ends.
    layout.rowsPerPage = std::max(1, (rowsBottom - layout.rowsTop) / std::max(layout.rowHeight, 1));
    return layout;
}

TreePageLayout measureTreePage(const TreePrintout& printout, Canvas& canvas)
{
    return measureTreePage(printout, canvas, printout.fontSize);
}

int printTree(const TreePrintout& printout, Canvas& canvas, TreeFit* fit)
{
    TreePages pages(printout, canvas);
    // Filled in before the first page is drawn, since the constructor has already settled it.
    if (fit)
        *fit = pages.fit();
    return pages.print();
}

} // namespace lw
