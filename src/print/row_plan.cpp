#include "print/row_plan.h"

#include <algorithm>

namespace lw {

std::vector<PlacedField> planRow(const std::vector<FieldWidth>& shown, int available, int gap, int continuationIndent)
{
    std::vector<PlacedField> placed;
    int line = 0;
    int x = 0;
    for (const FieldWidth& column : shown) {
        const int lineStart = line == 0 ? 0 : continuationIndent;
        int width = std::min(column.width, available - lineStart);
        // A column that is first on its line stays there however wide it is, so no line is left
        // empty.
        if (x > lineStart && x + width > available) {
            ++line;
            x = continuationIndent;
            width = std::min(column.width, available - x);
        }
        placed.push_back({column.field, line, x, std::max(width, 1)});
        x += placed.back().width + gap;
    }
    // The long name widens into what its line leaves, moving the columns after it along.
    const auto longName = std::find_if(placed.begin(), placed.end(), [](const PlacedField& f) { return f.field == RowField::LongName; });
    if (longName != placed.end()) {
        int end = 0;
        for (const PlacedField& f : placed) {
            if (f.line == longName->line)
                end = std::max(end, f.x + f.width);
        }
        const int spare = available - end;
        if (spare > 0) {
            longName->width += spare;
            for (auto f = longName + 1; f != placed.end() && f->line == longName->line; ++f)
                f->x += spare;
        }
    }
    return placed;
}

} // namespace lw
