/*
 * Copies what a tree view shows into a TreePrintout, columns first and rows after. The column pass
 * lists the shown logical columns in on-screen order, and the row pass fills its cells from that
 * same list, so cell n of a row belongs to column n. Rows are gathered depth first, each parent
 * ahead of its children, and the model must be set beforehand.
 */
#include "ui/tree_view/tree_view_printout.h"

#include <QHeaderView>
#include <QTreeView>
#include <functional>

namespace lw {

TreePrintout treeViewPrintout(const QTreeView& tree, const std::string& fontName, int fontSize, bool showColumns)
{
    TreePrintout printout;
    printout.fontName = fontName;
    printout.fontSize = fontSize;
    printout.showColumns = showColumns;
    // Column widths and indentation are screen pixels, so the resolution they were measured at
    // goes along with them.
    printout.screenDpi = tree.logicalDpiX();
    printout.indentation = tree.indentation();

    const QAbstractItemModel* model = tree.model();
    const QHeaderView* header = tree.header();
    std::vector<int> shown; // logical columns in on-screen order
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        // Counted among the shown columns and taken before the push: with one shown column already
        // listed, the tree column gets 1, whatever its logical index.
        if (logical == tree.treePosition())
            printout.treeColumn = shown.size();
        shown.push_back(logical);
        TreePrintColumn column;
        column.title = model->headerData(logical, Qt::Horizontal).toString().toStdString();
        column.width = header->sectionSize(logical);
        // The first top-level row speaks for the whole column; with no rows the alignment keeps
        // its default.
        if (model->rowCount() > 0) {
            const int alignment = model->index(0, logical).data(Qt::TextAlignmentRole).toInt();
            column.alignRight = (alignment & Qt::AlignRight) != 0;
        }
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == logical)
            column.sortMark = header->sortIndicatorOrder() == Qt::AscendingOrder ? TreePrintColumn::SortMark::Ascending
                                                                                 : TreePrintColumn::SortMark::Descending;
        printout.columns.push_back(std::move(column));
    }

    const std::function<void(const QModelIndex&, int)> addRows = [&](const QModelIndex& parent, int depth) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            if (tree.isRowHidden(row, parent))
                continue;
            // Column 0 carries the children and the expanded state, even when that column is
            // hidden or moved.
            const QModelIndex index = model->index(row, 0, parent);
            TreePrintRow printed;
            printed.depth = depth;
            printed.hasChildren = model->hasChildren(index);
            printed.expanded = tree.isExpanded(index);
            for (int logical : shown)
                printed.cells.push_back(model->index(row, logical, parent).data().toString().toStdString());
            // Read before the row is moved into the list, so nothing is taken from a moved-from
            // row.
            const bool expanded = printed.expanded;
            printout.rows.push_back(std::move(printed));
            if (expanded)
                addRows(index, depth + 1);
        }
    };
    addRows(tree.rootIndex(), 0);
    return printout;
}

} // namespace lw
