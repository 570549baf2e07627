#pragma once

#include <cstddef>

#include "listing/listing_run.h"
#include "print/canvas.h"
#include "print/print_layout.h"

namespace lw {

// How many lines a page holds from the top of its heading to the bottom limit.
std::size_t linesOnPage(const PrintLayout& layout);

// Draws the heading block at the top of the current page and counts the page: what was
// listed, the exclusions, the date range, the page line, the options line and the page
// header text. The block takes at most half a page: the start path, the exclusions and the
// page header text are shortened, with "…" where they were cut, where it would take more.
// Leaves the cursor at the left margin two lines below the block, the font
// regular.
void printPageHeading(Canvas& canvas, PrintLayout& layout, ListingRun& run);

} // namespace lw
