// The Library window's Print, Preview and Export: whichever view the user works in goes
// through the listing writers and the printed pages the main window uses, read and written on
// a thread of its own while the status bar shows how far it has come and offers Cancel.
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "export/output_file.h"
#include "library/duplicates_listing.h"
#include "library/library_database.h"
#include "library/library_error.h"
#include "listing/status_texts.h"
#include "print/painter_canvas.h"
#include "print/print_run.h"
#include "ui/library/library_window.h"
#include "ui/library/typed_masks.h"
#include "ui/library/library_window_items.h"
#include "ui/main_window/status_panels.h"
#include "ui/main_window/window_run.h"
#include "ui/printing/document_printing.h"
#include "ui/printing/preview_in_run.h"

namespace lw {

QPrinter& LibraryWindow::printer()
{
    if (sharedPrinter_)
        return *sharedPrinter_;
    if (!ownPrinter_)
        ownPrinter_ = makeListingPrinter();
    return *ownPrinter_;
}

void LibraryWindow::showView(LibraryView view)
{
    view_ = view;
    refreshCommands();
}

// A click or Tab into a view makes it the one the commands take; the buttons themselves
// take focus without changing it.
void LibraryWindow::onFocusMoved(QWidget* now)
{
    if (!now || now->window() != this)
        return;
    if (now == volumesTree_) {
        if (browsedFolder())
            showView(LibraryView::Folder);
    } else if (views_->isAncestorOf(now)) {
        showView(views_->currentIndex() == 1 ? LibraryView::Duplicates : LibraryView::Found);
    }
}

std::optional<std::pair<std::int64_t, std::string>> LibraryWindow::browsedFolder() const
{
    // A file chosen stands for the folder that holds it.
    const QList<QTreeWidgetItem*> chosen = volumesTree_->selectedItems();
    for (const QTreeWidgetItem* item = chosen.isEmpty() ? nullptr : chosen.front(); item; item = item->parent()) {
        if (!item->data(0, kVolumeRole).isValid())
            continue;
        const std::int64_t volume = item->data(0, kVolumeRole).toLongLong();
        if (!item->data(0, kFolderIdRole).isValid())
            return std::make_pair(volume, std::string()); // the volume: its start folder
        return std::make_pair(volume, item->data(0, kFolderPathRole).toByteArray().toStdString());
    }
    return std::nullopt;
}

const LibraryVolume* LibraryWindow::volumeOf(std::int64_t id) const
{
    for (const LibraryVolume& volume : volumes_)
        if (volume.id == id)
            return &volume;
    return nullptr;
}

void LibraryWindow::refreshCommands()
{
    QString subject;
    bool available = false;
    switch (view_) {
    case LibraryView::Folder:
        if (const auto folder = browsedFolder(); folder && volumeOf(folder->first)) {
            const LibraryVolume& volume = *volumeOf(folder->first);
            subject = tr("the folder %1 and the folders below it").arg(libraryText(volumeTag(volume) + " " + volume.startFolder + folder->second));
            available = true;
        } else {
            subject = tr("the folder chosen on the left");
        }
        break;
    case LibraryView::Found:
        subject = tr("the files found");
        available = hitsShown_ > 0;
        break;
    case LibraryView::Duplicates:
        subject = tr("the files kept more than once");
        available = duplicateGroups_ > 0;
        break;
    }
    viewLabel_->setText(tr("Print, Preview and Export take %1.").arg(subject));
    // While a listing is under way the commands wait for it (and get their state back after).
    for (QPushButton* button : {printButton_, previewButton_, exportButton_})
        button->setEnabled(available && !runUnderWay());
}

bool LibraryWindow::runUnderWay() const
{
    return windowRun_ && windowRun_->underWay();
}

void LibraryWindow::closeEvent(QCloseEvent* event)
{
    // A run keeps using the window until it returns: cancel it and close afterwards.
    if (windowRun_->holdClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Only the right panel cancels: a press on the progress text must not end a run by accident.
void LibraryWindow::onStatusPanelPressed(int x)
{
    if (x > statusPanels_->leftPanelWidth())
        cancelRun();
}

void LibraryWindow::cancelRun()
{
    if (windowRun_->host().cancelOffered())
        windowRun_->host().requestCancel();
}

LibraryViewRequest LibraryWindow::viewRequest() const
{
    LibraryViewRequest request;
    request.view = view_;
    request.volumes = volumes_;
    const std::string library = "library " + (db_ ? db_->shown() : std::string()) + ", ";
    switch (view_) {
    case LibraryView::Folder: {
        const auto folder = browsedFolder();
        const LibraryVolume* volume = folder ? volumeOf(folder->first) : nullptr;
        if (volume) {
            request.volumeId = volume->id;
            request.folder = folder->second;
        }
        request.heading = library + (volume ? volumeTag(*volume) + " " + volume->startFolder + folder->second : std::string());
        break;
    }
    case LibraryView::Found:
        request.masks = masksFor(maskEdit_->text());
        request.heading = library + request.masks;
        break;
    case LibraryView::Duplicates:
        request.heading = library + "files kept more than once";
        break;
    }
    return request;
}

std::uint64_t LibraryWindow::viewRows(const LibraryViewRequest& request) const
{
    switch (request.view) {
    case LibraryView::Folder: {
        // A volume's own count; a folder within it has none of its own.
        const LibraryVolume* volume = volumeOf(request.volumeId);
        return volume && request.folder.empty() ? volume->files : 0;
    }
    case LibraryView::Found:
        return hitsCut_ || searching() ? 0 : hitsShown_;
    case LibraryView::Duplicates:
        return duplicateGroups_;
    }
    return 0;
}

LibraryReadThread::Outcome LibraryWindow::runInBackground(RunHost& host, const LibraryReadThread::Work& work, std::uint64_t rows,
                                                          bool groups, std::string& error)
{
    // Often enough that a Cancel press is acted on at once; the host itself lets input
    // through at most every 20 ms.
    constexpr std::chrono::milliseconds kLook {5};
    host.offerCancel(true);
    LibraryReadThread read(location_, work);
    std::uint64_t shown = UINT64_MAX;
    LibraryReadThread::Outcome outcome;
    while ((outcome = read.waitFor(kLook)) == LibraryReadThread::Outcome::Running) {
        if (const std::uint64_t done = read.rows(); done != shown) {
            shown = done;
            const QString count = groupedNumber(done), total = groupedNumber(rows);
            QString text;
            if (groups)
                text = rows > 0 ? tr(" Listing group %1 of %2").arg(count, total) : tr(" Listing group %1").arg(count);
            else
                text = rows > 0 ? tr(" Listing file %1 of %2").arg(count, total) : tr(" Listing file %1").arg(count);
            host.setStatus(text.toStdString());
            statusPanels_->showProgress(done, rows);
        }
        host.handlePendingInput();
        if (host.cancelRequested())
            read.stop();
    }
    error = read.error();
    return outcome;
}

QString LibraryWindow::exportView(const QString& path, ExportFormat format)
{
    if (runUnderWay())
        return tr("Wait until the listing under way has ended, or cancel it.");
    const LibraryViewRequest request = viewRequest();
    const std::string file = QFile::encodeName(path).toStdString();
    const LibraryListingKind kind = request.view == LibraryView::Duplicates ? LibraryListingKind::Duplicates : LibraryListingKind::Entries;
    QString problem;
    windowRun_->start([&](RunHost& host) {
        ListingRun run;
        prepareViewListing(run, request);
        run.Format = format;
        std::string error;
        const auto outcome = runInBackground(
            host,
            [&](LibraryDatabase& db, LibraryReadThread& read) {
                // Staged: the chosen name takes the file only once it is complete, so a cancel
                // or a failure leaves whatever was there before, and nothing half-written.
                OutputFile out(file, [&read] { return read.stopRequested(); }, Replacement::WhenComplete);
                if (!out.isOpen())
                    read.checkPoint(); // cancelled while a FIFO waited for its reader
                const auto writer = makeLibraryExportWriter(kind, format, out, run.Options);
                try {
                    writeViewListing(db, request, run, *writer, [&read] { read.rowDone(); });
                } catch (...) {
                    out.closeUnfinished();
                    throw;
                }
                out.close();
            },
            viewRows(request), kind == LibraryListingKind::Duplicates, error);
        host.setStatus(outcome == LibraryReadThread::Outcome::Stopped ? status_text::kExportCanceled : std::string());
        host.offerCancel(false);
        if (outcome == LibraryReadThread::Outcome::Failed)
            problem = QString::fromUtf8(error.data(), static_cast<qsizetype>(error.size()));
    });
    refreshCommands();
    return problem;
}

void LibraryWindow::onExportClicked()
{
    if (runUnderWay())
        return;
    const QString text = tr("Text file (*.txt)"), delimited = tr("Comma-delimited file (*.csv)"), html = tr("HTML file (*.htm *.html)");
    QString chosen = text;
    const QString path = QFileDialog::getSaveFileName(this, tr("Export"), QString(),
                                                      text + QStringLiteral(";;") + delimited + QStringLiteral(";;") + html, &chosen);
    if (path.isEmpty())
        return;
    const ExportFormat format = chosen == html ? ExportFormat::Html : chosen == delimited ? ExportFormat::CommaDelimited : ExportFormat::Text;
    const QString problem = exportView(path, format);
    if (!problem.isEmpty())
        QMessageBox::warning(this, tr("Export"), problem);
}

void LibraryWindow::onPrintClicked()
{
    printView(false);
}

void LibraryWindow::onPreviewClicked()
{
    printView(true);
}

// Lays the view out on pages recorded against the printer's sheet, in the main window's print
// choices, as the main window's Print and Preview do, then shows them in the preview window
// or hands them to the print dialog. A cancelled run shows and prints nothing.
void LibraryWindow::printView(bool preview)
{
    if (runUnderWay())
        return;
    const LibraryViewRequest request = viewRequest();
    ListingRun run;
    prepareViewListing(run, request);
    if (printChoices_)
        takePrintChoices(run.Options, printChoices_());
    const bool landscape = run.Options.Orientation == PageOrientation::Landscape;
    PictureDocument document(listingPageMetrics(printer(), landscape));
    windowRun_->start([&](RunHost& host) {
        std::string error;
        // The pages are recorded pictures, which a thread of their own may paint; the printer
        // and the preview take them on the window's thread once they are all laid out.
        const auto outcome = runInBackground(
            host,
            [&](LibraryDatabase& db, LibraryReadThread& read) {
                PainterCanvas canvas(document);
                layOutPieces(run, canvas,
                             [&](ListingWriter& pages) { writeViewListing(db, request, run, pages, [&read] { read.rowDone(); }); });
                canvas.finish();
            },
            viewRows(request), request.view == LibraryView::Duplicates, error);
        if (outcome == LibraryReadThread::Outcome::Failed)
            throw LibraryError(error);
        endPrintRun(outcome != LibraryReadThread::Outcome::Stopped, preview, document, printer(), landscape, host, this);
    });
    refreshCommands();
}

} // namespace lw
