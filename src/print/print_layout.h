#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "listing/listing_run.h"
#include "print/canvas.h"
#include "print/row_plan.h"

namespace lw {

// round(numerator / denominator) with halves to even; denominator > 0.
std::int64_t roundHalfEven(std::int64_t numerator, std::int64_t denominator);
// A length given in hundredths of an inch, in whole device pixels.
int inchesToPixels(int hundredths, int dpi);

// The page measurements of one print run and its drawing cursor. Lengths are device
// pixels of the reference device; inch lengths are kept in hundredths so that every
// conversion rounds exactly once. Every fixed column is as wide as the widest value the
// run can print in it, and every position keeps its text inside the text area, which
// runs from the left margin to rightEdge.
struct PrintLayout {
    int dpiX = 0;
    int dpiY = 0;
    int pageBottom = 0;
    int lineHeight = 0;
    int columnGap = 0;
    int shortNameWidth = 0;
    int dateWidth = 0;
    int sizeWidth = 0;
    int attrWidth = 0;
    int typeWidth = 0;
    int lineWidthInches = 0;    // hundredths: 730 portrait, 1010 landscape
    int dirLineWidthInches = 0; // hundredths: 500 portrait, 700 landscape
    int longNameWidth = 0;      // as placed on the row; 0 when not shown
    int rightEdge = 0;          // right edge of the text area
    int slotWidth = 0;          // room of one record slot, up to the next slot or the edge
    // Folders-only listing: the folder's name column, then its file count and byte total,
    // each as wide as the widest the run can give.
    int dirNameWidth = 0;
    int dirCountX = 0;
    int dirCountWidth = 0;
    int dirBytesX = 0;
    int dirBytesWidth = 0;
    int bandRight = 0;          // right edge of the shaded band
    int columnCount = 1;
    std::vector<PlacedField> row; // the columns of a file row, from the slot's x
    int x = 0;
    int y = 0;

    int leftMargin() const { return inchesToPixels(50, dpiX); }
    int detailIndent() const { return inchesToPixels(60, dpiX); }
    int lineWidth() const { return rightEdge - leftMargin(); }
    int dirLineWidth() const { return inchesToPixels(dirLineWidthInches, dpiX); }
    int bandLeft() const { return inchesToPixels(48, dpiX); }
    // The x of record slot s (0 .. columnCount-1): fixed inch positions in every orientation
    // where the text area is at least 7.3 in wide, closed up in proportion where it is not.
    int slotX(int slot) const;
    static constexpr int kSlotLineHundredths = 730;
};

// How many columns of file rows the options allow: two columns hold the short name with
// at most two of size, date and attributes; four hold the short name alone; a long name,
// a type or a version or MP3 line always needs the whole width.
int printColumnCount(const ListingOptions& options);

// The least width of the long-name column, where the other columns leave it less: 1.5 in.
int leastLongNameWidth(int dpiX);

// How wide one folder's widest values are, where they are narrower than the widest the
// run could print: the short names, the type names and the sizes it holds.
struct FolderColumnWidths {
    int shortName = std::numeric_limits<int>::max();
    int type = std::numeric_limits<int>::max();
    int size = std::numeric_limits<int>::max();
};

// Places the columns of the file rows (layout.row, longNameWidth) in the slot, each as wide
// as the layout's widest value for it, or the folder's where that is narrower.
void planFileRow(PrintLayout& layout, const ListingOptions& options, const FolderColumnWidths& folder);

// The width of the widest size of as many digits as `largest` has, in the canvas's font.
int sizeColumnWidth(Canvas& canvas, std::uint64_t largest, const std::string& thousandsSeparator);

// Sets the listing font on the canvas and measures the page and the widest texts of the
// run in its regular style. Draws nothing; leaves the font regular.
PrintLayout preparePrintLayout(Canvas& canvas, const ListingRun& run);

// The point size of a font-size list entry (8 to 12).
int listingFontPoints(const ListingOptions& options);

} // namespace lw
