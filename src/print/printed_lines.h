#pragma once

#include <string>
#include <vector>

namespace lw {

// One text of a printed line, at its x, in the regular or the bold style.
struct PrintedText {
    int x = 0;
    std::string text;
    bool bold = false;
};

// One line of the listing as laid out before it is placed on a page: its texts, and
// whether a shaded band lies behind it.
struct PrintedLine {
    std::vector<PrintedText> texts;
    bool shaded = false;
};

// Lines that go on a page one under the other.
using PrintedLines = std::vector<PrintedLine>;

} // namespace lw
