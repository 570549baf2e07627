/*
 * Ends a print or preview run with the cancelled text, the preview window or the print dialog.
 * endPrintRun() sends a preview through showPreviewInRun(), which draws the pages under the run's
 * progress and Cancel before the window opens.
 */
#include "ui/printing/preview_in_run.h"

#include <QCoreApplication>

#include "listing/run_host.h"
#include "listing/status_texts.h"
#include "ui/printing/document_printing.h"
#include "ui/printing/preview_window.h"

namespace lw {

bool showPreviewInRun(const PictureDocument& document, QPrinter& printer, bool landscape, RunHost& host, QWidget* parent)
{
    // The print callback is made before the window that its dialog needs as a parent, so it
    // captures this pointer by reference and sees the value set just before exec().
    QWidget* shown = nullptr;
    PreviewWindow window(document, printer, [&] { printWithDialog(shown, printer, document, landscape); }, parent);
    const int pageCount = document.pageCount();
    const bool prepared = window.preparePages([&](int page) {
        host.setStatus(QCoreApplication::translate("lw::PreviewWindow", " Preparing preview page %1 of %2")
                           .arg(page)
                           .arg(pageCount)
                           .toStdString());
        // A Cancel press is taken in here, so the check that follows can stop before this very
        // page.
        host.handlePendingInput();
        return !host.cancelRequested();
    });
    if (!prepared) {
        host.setStatus(status_text::kPreviewCanceled);
        host.offerCancel(false);
        return false;
    }
    shown = &window;
    window.exec();
    return true;
}

void endPrintRun(bool laidOut, bool preview, const PictureDocument& document, QPrinter& printer, bool landscape, RunHost& host,
                 QWidget* parent)
{
    if (!laidOut) {
        host.setStatus(preview ? status_text::kPreviewCanceled : status_text::kPrintingCanceled);
        host.offerCancel(false);
        return;
    }
    if (preview) {
        // On false the cancelled text is already set; returning here keeps the lines below from
        // clearing it.
        if (!showPreviewInRun(document, printer, landscape, host, parent))
            return;
    } else {
        printWithDialog(parent, printer, document, landscape);
    }
    host.setStatus({});
    host.offerCancel(false);
}

} // namespace lw
