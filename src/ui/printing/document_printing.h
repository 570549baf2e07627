#pragma once

#include <QPrinter>
#include <functional>
#include <memory>

#include "print/picture_document.h"

class QWidget;

namespace lw {

// The title of the preview window and of every print job of a listing.
inline constexpr const char* kPreviewTitle = QT_TRANSLATE_NOOP("lw::PreviewWindow", "Listwright - Preview");

// A printer for the listings and the tree's printout, on the system's paper until Print
// Setup chooses another.
std::unique_ptr<QPrinter> makeListingPrinter();

// The sheet a listing is laid out on: the printer's resolution, physical page size and
// unprintable top margin in the listing's orientation. When no printer is installed (no
// printer name and no file to print to), the printer's paper as a PDF of it would be, so
// that the preview shows that very sheet and the pages match those of --pdf.
PageMetrics listingPageMetrics(QPrinter& printer, bool landscape);

// Plays pages `from` to `to` (1-based, inclusive) of the document onto the printer, once
// per copy, each copy a job of its own. The orientation is the listing's, whatever the
// printer was set up with. Returns false when the printer could not be started.
bool printPages(QPrinter& printer, const PictureDocument& document, bool landscape, int from, int to, int copies);

// Paints every page of the document onto a printer that is already being drawn on (the
// preview's), scaled from the resolution the pages were laid out at. `beforePage`, when
// given, is told each page (1-based) before it is painted; false stops the painting there.
void paintPages(QPrinter& printer, QPainter& painter, const PictureDocument& document,
                const std::function<bool(int page)>& beforePage = {});

// The standard print dialog offering pages 1 to the page count; on OK prints all pages or
// the chosen range, once per copy asked for. Returns whether anything was printed.
bool printWithDialog(QWidget* parent, QPrinter& printer, const PictureDocument& document, bool landscape);

} // namespace lw
