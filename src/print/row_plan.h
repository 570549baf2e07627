#pragma once

#include <vector>

namespace lw {

// The columns of a printed file row, in their drawing order.
enum class RowField { ShortName, LongName, Type, Size, Date, Attributes };

struct FieldWidth {
    RowField field;
    int width; // for the long name: the least it may have
};

// Where one column of a row goes: the row's line (0 for the first) and the x from the
// row's start, with the width the column has there.
struct PlacedField {
    RowField field;
    int line = 0;
    int x = 0;
    int width = 0;
};

// Places the shown columns of a row in order across `available` pixels, `gap` apart. A
// column that would reach beyond the width starts a new line of the row, indented by
// `continuationIndent`, rather than overlap the edge or a neighbour; the long name takes
// what its line leaves over, at least its least width. Names wider than a whole line are
// given the line: they wrap within it. The same plan serves every row of a run, so the
// columns stay aligned from row to row.
std::vector<PlacedField> planRow(const std::vector<FieldWidth>& shown, int available, int gap, int continuationIndent);

} // namespace lw
