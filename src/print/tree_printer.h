#pragma once

#include <string>
#include <vector>

#include "print/canvas.h"

namespace lw {

// A column of a tree as it is shown, in the order it is shown.
struct TreePrintColumn {
    enum class SortMark { None, Ascending, Descending };
    std::string title;
    int width = 0; // pixels on the screen
    bool alignRight = false;
    SortMark sortMark = SortMark::None;
};

// A row of a tree as it is shown: only rows that can be seen, in the order they are seen.
struct TreePrintRow {
    int depth = 0;            // 0 for the topmost items
    bool hasChildren = false; // has an expand button
    bool expanded = false;    // the button shows "-" rather than "+"
    std::vector<std::string> cells; // UTF-8, one for each column
};

// Everything the tree printer needs of a tree on the screen.
struct TreePrintout {
    std::string fontName;
    int fontSize = 9; // points
    bool showColumns = true;
    int screenDpi = 96;   // what the widths and the indentation were measured in
    int indentation = 20; // screen pixels from one level to the next
    std::vector<TreePrintColumn> columns;
    std::size_t treeColumn = 0; // the column that holds the tree: indentation and buttons
    std::vector<TreePrintRow> rows;
};

// The page geometry of a printed tree, in device pixels from the sheet's corner: margins
// of 12 mm at the left and top and 15 mm at the right and bottom; rows a quarter higher
// than the font's line; the column header at the top of every page (when columns are
// shown); "Page N" (in the window's language, like the headings) centred on the last line
// inside the margins, one row below the rows.
struct TreePageLayout {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int lineHeight = 0;
    int rowHeight = 0;
    int rowsTop = 0;       // below the header
    int pageNumberTop = 0;
    int rowsPerPage = 0;
};

// Sets the printout's font on the canvas and measures the page.
TreePageLayout measureTreePage(const TreePrintout& printout, Canvas& canvas);

// How the columns came to fit across the page.
struct TreeFit {
    int fontSize = 0;       // the size printed in, always the printout's
    bool shortened = false; // the columns did not fit: some values end in "…"
};

// Lays the tree out on pages of the canvas, as many as it needs, and returns how many:
// expand buttons, every shown column in its on-screen order, black text on no background,
// no lines between rows. Without columns the bare tree: the tree's column alone, the full
// width. A column is as wide as on the screen, or as its widest value or title printed in
// the printout's font when that is wider, so no value loses characters. When the columns
// then do not fit between the margins, each takes only what its widest value needs, and if
// that is still too wide the widest columns give way and their values that do not fit end
// in "…"; the tree is always printed in the printout's size. `fit`, when given, tells which
// of these it came to.
int printTree(const TreePrintout& printout, Canvas& canvas, TreeFit* fit = nullptr);

} // namespace lw
