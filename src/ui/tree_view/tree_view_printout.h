#pragma once

#include <string>

#include "print/tree_printer.h"

class QTreeView;

namespace lw {

// The tree as it is shown now: the rows that can be seen (expanded folders' items, in
// their sorted order, hidden rows left out) and the columns that are shown, in their
// on-screen order and widths, the sorted one marked.
TreePrintout treeViewPrintout(const QTreeView& tree, const std::string& fontName, int fontSize, bool showColumns);

} // namespace lw
