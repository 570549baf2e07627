#pragma once

#include <cstdint>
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
// runs from the left margin to RightEdge.
struct PrintLayout {
    int DpiX = 0;
    int DpiY = 0;
    int PageBottom = 0;
    int LineHeight = 0;
    int ColumnGap = 0;
    int ShortNameWidth = 0;
    int DateWidth = 0;
    int SizeWidth = 0;
    int AttrWidth = 0;
    int TypeWidth = 0;
    int LineWidthInches = 0;    // hundredths: 730 portrait, 1010 landscape
    int DirLineWidthInches = 0; // hundredths: 500 portrait, 700 landscape
    int LongNameWidth = 0;      // as placed on the row; 0 when not shown
    int RightEdge = 0;          // right edge of the text area
    int SlotWidth = 0;          // room of one record slot, up to the next slot or the edge
    // Folders-only listing: the folder's name column, then its file count and byte total,
    // each as wide as the widest the run can give.
    int DirNameWidth = 0;
    int DirCountX = 0;
    int DirCountWidth = 0;
    int DirBytesX = 0;
    int DirBytesWidth = 0;
    int BandRight = 0;          // right edge of the shaded band
    int ColumnCount = 1;
    std::vector<PlacedField> Row; // the columns of a file row, from the slot's x
    int X = 0;
    int Y = 0;

    int leftMargin() const { return inchesToPixels(50, DpiX); }
    int detailIndent() const { return inchesToPixels(60, DpiX); }
    int lineWidth() const { return RightEdge - leftMargin(); }
    int dirLineWidth() const { return inchesToPixels(DirLineWidthInches, DpiX); }
    int bandLeft() const { return inchesToPixels(48, DpiX); }
    // The x of record slot s (0 .. ColumnCount-1): fixed inch positions in every orientation.
    int slotX(int slot) const;
};

// How many columns of file rows the options allow: two columns hold the short name with
// at most two of size, date and attributes; four hold the short name alone; a long name,
// a type or a version or MP3 line always needs the whole width.
int printColumnCount(const ListingOptions& options);

// The least width of the long-name column, where the other columns leave it less: 1.5 in.
int leastLongNameWidth(int dpiX);

// Sets the listing font on the canvas and measures the page and the widest texts of the
// run in its regular style. Draws nothing; leaves the font regular.
PrintLayout PreparePrintLayout(Canvas& canvas, const ListingRun& run);

// The point size of a font-size list entry (8 to 12).
int listingFontPoints(const ListingOptions& options);

} // namespace lw
