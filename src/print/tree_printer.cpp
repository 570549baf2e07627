#include "print/tree_printer.h"

#include <algorithm>

#include "print/print_layout.h"
#include "print/text_fit.h"

namespace lw {
namespace {

constexpr std::uint32_t kBlack = 0x000000;

// A length in hundredths of a millimetre, in device pixels.
int millimetresToPixels(int hundredths, int dpi)
{
    return static_cast<int>(roundHalfEven(static_cast<std::int64_t>(hundredths) * dpi, 2540));
}

// A column placed on the page.
struct PlacedColumn {
    int x = 0;
    int width = 0;
    std::size_t cell = 0; // which of the row's cells it shows
    const TreePrintColumn* column = nullptr;
};

class TreePages {
public:
    TreePages(const TreePrintout& printout, Canvas& canvas)
        : printout_(printout), canvas_(canvas), layout_(measureTreePage(printout, canvas))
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
                columns_.push_back({layout_.left, layout_.right - layout_.left, printout.treeColumn, &printout.columns[printout.treeColumn]});
            return;
        }
        int x = layout_.left;
        for (std::size_t i = 0; i < printout.columns.size() && x < layout_.right; ++i) {
            const int width = std::min(toPage(printout.columns[i].width), layout_.right - x);
            columns_.push_back({x, width, i, &printout.columns[i]});
            x += width;
        }
    }

    int print()
    {
        int page = 0;
        std::size_t row = 0;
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

    // A text cut to what fits between `left` and the column's right padding.
    void drawCell(const PlacedColumn& column, int left, int rowTop, const std::string& text, bool alignRight = false)
    {
        const int room = column.x + column.width - padding_ - left;
        if (room <= 0 || text.empty())
            return;
        const std::string shown = fitToWidth(canvas_, text, room);
        if (shown.empty())
            return;
        const int x = alignRight ? column.x + column.width - padding_ - canvas_.textWidth(shown) : left;
        canvas_.drawText(x, textTop(rowTop), shown);
    }

    void drawHeader()
    {
        canvas_.setBold(true);
        for (const PlacedColumn& column : columns_) {
            std::string title = column.column->title;
            if (column.column->sortMark == TreePrintColumn::SortMark::Ascending)
                title += " \u25B2";
            else if (column.column->sortMark == TreePrintColumn::SortMark::Descending)
                title += " \u25BC";
            drawCell(column, column.x + padding_, layout_.top, title);
        }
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
            if (row.hasChildren && slotLeft + indent_ <= column.x + column.width)
                drawButton(slotLeft + (indent_ - buttonSide_) / 2, rowTop + (layout_.rowHeight - buttonSide_) / 2, row.expanded);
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
        const int middle = top + (side - stroke_) / 2;
        canvas_.fillRect(left + inset, middle, left + side - inset, middle + stroke_, kBlack);
        if (!expanded) {
            const int centre = left + (side - stroke_) / 2;
            canvas_.fillRect(centre, top + inset, centre + stroke_, top + side - inset, kBlack);
        }
    }

    void drawPageNumber(int page)
    {
        const std::string text = "Page " + std::to_string(page);
        canvas_.drawText(layout_.left + (layout_.right - layout_.left - canvas_.textWidth(text)) / 2, layout_.pageNumberTop, text);
    }

    const TreePrintout& printout_;
    Canvas& canvas_;
    TreePageLayout layout_;
    std::vector<PlacedColumn> columns_;
    int indent_ = 0;
    int padding_ = 0;
    int buttonSide_ = 0;
    int stroke_ = 1;
};

} // namespace

TreePageLayout measureTreePage(const TreePrintout& printout, Canvas& canvas)
{
    const PageMetrics page = canvas.metrics();
    canvas.setFont(printout.fontName, printout.fontSize);
    canvas.setBold(false);
    TreePageLayout layout;
    layout.left = millimetresToPixels(1200, page.dpiX);
    layout.top = millimetresToPixels(1200, page.dpiY);
    layout.right = page.pageWidth - millimetresToPixels(1500, page.dpiX);
    layout.bottom = page.pageHeight - millimetresToPixels(1500, page.dpiY);
    layout.lineHeight = canvas.textHeight("Ag");
    layout.rowHeight = layout.lineHeight + layout.lineHeight / 4;
    layout.rowsTop = layout.top + (printout.showColumns ? layout.rowHeight : 0);
    layout.pageNumberTop = layout.bottom - layout.lineHeight;
    const int rowsBottom = layout.pageNumberTop - layout.rowHeight;
    // However small the sheet, every page takes at least one row, so the tree always ends.
    layout.rowsPerPage = std::max(1, (rowsBottom - layout.rowsTop) / std::max(layout.rowHeight, 1));
    return layout;
}

int printTree(const TreePrintout& printout, Canvas& canvas)
{
    return TreePages(printout, canvas).print();
}

} // namespace lw
