/*
 * Measures the sheet for a listing and plays its recorded pages onto a QPrinter, for paper and for
 * the preview alike. Both ways end in playScaled(), which bridges the resolution the pages were
 * laid out at and that of the target. printWithDialog() turns the user's choices into a page range
 * and a copy count and leaves the printing to printPages().
 */
#include "ui/printing/document_printing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>

#include "print/pdf_page_sink.h"
#include "ui/printing/system_paper.h"

namespace lw {
namespace {

void prepare(QPrinter& printer, bool landscape)
{
    // Pages are drawn from the corner of the sheet, as they were laid out.
    printer.setFullPage(true);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(QString::fromLatin1(kPreviewTitle));
}

// The factor is the target's resolution over the layout's: pages laid out at 600 dpi and played at
// 1200 dpi are scaled by 2, so a point 300 units in (half an inch) lands at 600. Saving and
// restoring the painter keeps the factor from multiplying from page to page.
void playScaled(QPrinter& printer, QPainter& painter, const PictureDocument& document, int index)
{
    painter.save();
    const int laidOutAt = document.metrics().dpiX;
    if (laidOutAt > 0 && printer.resolution() != laidOutAt) {
        const qreal scale = static_cast<qreal>(printer.resolution()) / laidOutAt;
        painter.scale(scale, scale);
    }
    document.playPage(index, painter);
    painter.restore();
}

// Output to a PDF file needs no printer, just a file name; otherwise both a valid printer and a
// name are required.
bool installed(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return printer.isValid() && !printer.printerName().isEmpty();
}

} // namespace

std::unique_ptr<QPrinter> makeListingPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(systemPaper());
    return printer;
}

PageMetrics listingPageMetrics(QPrinter& printer, bool landscape)
{
    prepare(printer, landscape);
    if (!installed(printer))
        return PdfPageSink::sheetMetrics(printer.pageLayout().pageSize(), landscape);
    const int dpi = printer.resolution();
    // The units are changed on a copy, so the printer's own layout stays as it is.
    QPageLayout inPoints = printer.pageLayout();
    inPoints.setUnits(QPageLayout::Point);
    // Points are 1/72 inch: a margin of 18 points at 600 dpi gives 18 * 600 / 72 = 150 pixels.
    const int top = qRound(inPoints.minimumMargins().top() * dpi / 72.0);
    const QRect sheet = inPoints.fullRectPixels(dpi);
    return {dpi, dpi, sheet.height(), top, sheet.width()};
}

void paintPages(QPrinter& printer, QPainter& painter, const PictureDocument& document,
                const std::function<bool(int page)>& beforePage)
{
    for (int i = 0; i < document.pageCount(); ++i) {
        // Asked before newPage(), so that stopping does not leave an empty page behind.
        if (beforePage && !beforePage(i + 1))
            return;
        // The painter already stands on a first page, so a new one is begun only between pages.
        if (i > 0)
            printer.newPage();
        playScaled(printer, painter, document, i);
    }
}

bool printPages(QPrinter& printer, const PictureDocument& document, bool landscape, int from, int to, int copies)
{
    prepare(printer, landscape);
    // The loop below makes the copies. A count of 3 left in the printer by the print dialog would
    // otherwise multiply with it to 9.
    printer.setCopyCount(1);
    // The range is cut to the pages there are: 0 to 99 on a document of 5 pages becomes 1 to 5.
    from = std::max(from, 1);
    to = std::min(to, document.pageCount());
    for (int copy = 0; copy < copies; ++copy) {
        QPainter painter;
        if (!painter.begin(&printer))
            return false;
        for (int page = from; page <= to; ++page) {
            if (page > from)
                printer.newPage();
            playScaled(printer, painter, document, page - 1);
        }
        painter.end();
    }
    return true;
}

bool printWithDialog(QWidget* parent, QPrinter& printer, const PictureDocument& document, bool landscape)
{
    // printPages() prepares the printer once more, because the dialog can change the orientation
    // in between.
    prepare(printer, landscape);
    printer.setFromTo(1, document.pageCount());
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, document.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    int from = 1;
    int to = document.pageCount();
    // A first page of 0 means that no range was set, so all pages are printed.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    // The copy count is read here, before printPages() sets the printer's own count to 1.
    return printPages(printer, document, landscape, from, to, std::max(printer.copyCount(), 1));
}

} // namespace lw
