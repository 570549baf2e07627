// The main window's Print and Preview commands.

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/type_names.h"
#include "print/painter_canvas.h"
#include "print/print_run.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/window_run.h"
#include "ui/printing/document_printing.h"
#include "ui/printing/page_header_dialog.h"
#include "ui/printing/preview_in_run.h"

namespace lw {
namespace {

// A listing needs at least one include mask: a directories-only listing still filters the
// files it counts with it.
const char* const kBlankIncludeFiles = QT_TRANSLATE_NOOP("lw::MainWindow", "The Include Files box cannot be blank.\n\n"
                                       "If you have checked the List Directories Only option,\n"
                                       "you must still enter *.* in this box or else nothing will be printed.");

} // namespace

void MainWindow::onPreviewClicked()
{
    runPrintCommand(true);
}

void MainWindow::onPrintClicked()
{
    runPrintCommand(false);
}

// Checks the input, lays the listing out on pages recorded against the printer's sheet,
// and then shows the pages in the preview window or sends them to the printer through the
// print dialog. A cancelled run shows and prints nothing.
void MainWindow::runPrintCommand(bool preview)
{
    if (windowRun_->underWay())
        return;
    if (includeEdit_->text().trimmed().isEmpty()) {
        QMessageBox::critical(this, windowTitle().trimmed(), tr(kBlankIncludeFiles));
        return;
    }
    if (!validateSelectedFolder())
        return;
    if (pageHeaderCheck_->isChecked())
        pageHeaderDialog_->exec();
    // The folder may have gone while the page header dialog was open.
    if (pageHeaderCheck_->isChecked() && !validateSelectedFolder())
        return;

    ListingRun run;
    fillRunFromWindow(run);
    noteFolderUsed(selectedFolderPath());
    // The window's orientation wins over the one chosen in Print Setup.
    const bool landscape = run.Options.Orientation == PageOrientation::Landscape;
    PictureDocument document(listingPageMetrics(printer(), landscape));

    windowRun_->start([&](RunHost& host) {
        PainterCanvas canvas(document);
        const bool laidOut = layOutListing(run, canvas, host, typeNameFor, printDetails(run)) != PrintOutcome::Cancelled;
        if (laidOut)
            canvas.finish();
        endPrintRun(laidOut, preview, document, printer(), landscape, host, this);
    });
}

} // namespace lw
