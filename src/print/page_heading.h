#pragma once

#include "listing/listing_run.h"
#include "print/canvas.h"
#include "print/print_layout.h"

namespace lw {

// Draws the heading block at the top of the current page and counts the page: what was
// listed, the exclusions, the date range, the page line, the options line and the page
// header text. Leaves the cursor at the left margin two lines below the block, the font
// regular.
void printPageHeading(Canvas& canvas, PrintLayout& layout, ListingRun& run);

} // namespace lw
