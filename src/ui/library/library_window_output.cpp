// The Library window's Print, Preview and Export: whichever view the user works in goes
// through the listing writers and the printed pages the main window uses.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "export/output_file.h"
#include "library/duplicates_listing.h"
#include "library/hits_listing.h"
#include "library/library_browse.h"
#include "library/library_database.h"
#include "library/library_error.h"
#include "print/painter_canvas.h"
#include "print/print_run.h"
#include "ui/library/library_window.h"
#include "ui/library/typed_masks.h"
#include "ui/printing/document_printing.h"
#include "ui/printing/preview_window.h"

namespace lw {
namespace {

// Where a volume tree item stands, kept in its first column (as the browsing sets it).
constexpr int kVolumeRole = Qt::UserRole;
constexpr int kFolderIdRole = Qt::UserRole + 1;
constexpr int kFolderPathRole = Qt::UserRole + 2;

QString qtext(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The wait for a listing of the whole library shows, though it is short.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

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
            subject = tr("the folder %1 and the folders below it").arg(qtext(volumeTag(volume) + " " + volume.startFolder + folder->second));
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
    for (QPushButton* button : {printButton_, previewButton_, exportButton_})
        button->setEnabled(available);
}

void LibraryWindow::prepareViewRun(ListingRun& run)
{
    const std::string library = "library " + (db_ ? db_->shown() : std::string()) + ", ";
    switch (view_) {
    case LibraryView::Folder: {
        const auto folder = browsedFolder();
        const LibraryVolume* volume = folder ? volumeOf(folder->first) : nullptr;
        const std::string where = volume ? volumeTag(*volume) + " " + volume->startFolder + folder->second : std::string();
        prepareLibraryListing(run, LibraryListingKind::Entries, library + where, false);
        break;
    }
    case LibraryView::Found:
        prepareLibraryListing(run, LibraryListingKind::Entries, library + masksFor(maskEdit_->text()), false);
        break;
    case LibraryView::Duplicates:
        prepareLibraryListing(run, LibraryListingKind::Duplicates, library + "files kept more than once", true);
        break;
    }
}

void LibraryWindow::writeView(ListingRun& run, ListingWriter& writer)
{
    if (!openDatabase())
        throw LibraryError(problem_->text().toStdString());
    switch (view_) {
    case LibraryView::Folder: {
        HitsListing listing(run, writer, volumes_);
        if (const auto folder = browsedFolder()) {
            const auto& [volumeId, path] = *folder;
            for (const LibraryFolder& below : volumeFolders(*db_, volumeId))
                if (below.path.starts_with(path))
                    for (const LibraryHit& entry : folderEntries(*db_, below, volumeId))
                        listing.add(entry);
        }
        listing.finish();
        break;
    }
    case LibraryView::Found: {
        LibrarySearch search;
        search.masks = masksFor(maskEdit_->text());
        HitsListing listing(run, writer, volumes_);
        searchLibrary(*db_, search, [&listing](const LibraryHit& hit) { listing.add(hit); });
        listing.finish();
        break;
    }
    case LibraryView::Duplicates: {
        DuplicatesListing listing(run, writer, volumes_);
        findDuplicates(*db_, [&listing](const DuplicateGroup& group) { listing.add(group); });
        listing.finish();
        break;
    }
    }
}

QString LibraryWindow::exportView(const QString& path, ExportFormat format)
{
    if (!openDatabase())
        return problem_->text();
    const WaitCursor waiting;
    try {
        ListingRun run;
        prepareViewRun(run);
        run.Format = format;
        OutputFile out(QFile::encodeName(path).toStdString(), {}, Replacement::WhenComplete);
        const auto writer = makeLibraryExportWriter(
            view_ == LibraryView::Duplicates ? LibraryListingKind::Duplicates : LibraryListingKind::Entries, format, out, run.Options);
        writeView(run, *writer);
        out.close();
    } catch (const LibraryError& error) {
        return QString::fromUtf8(error.what());
    } catch (const OutputError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

void LibraryWindow::onExportClicked()
{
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

// Lays the view out on pages recorded against the printer's sheet, as the main window's
// Print and Preview do, then shows them in the preview window or hands them to the print
// dialog.
void LibraryWindow::printView(bool preview)
{
    if (!openDatabase())
        return;
    ListingRun run;
    prepareViewRun(run);
    const bool landscape = run.Options.Orientation == PageOrientation::Landscape;
    PictureDocument document(listingPageMetrics(printer(), landscape));
    try {
        const WaitCursor waiting;
        PainterCanvas canvas(document);
        layOutPieces(run, canvas, [&](ListingWriter& pages) { writeView(run, pages); });
        canvas.finish();
    } catch (const LibraryError& error) {
        QMessageBox::warning(this, preview ? tr("Preview") : tr("Print"), QString::fromUtf8(error.what()));
        return;
    }
    if (!preview) {
        printWithDialog(this, printer(), document, landscape);
        return;
    }
    QWidget* shown = nullptr;
    PreviewWindow window(document, printer(), [&] { printWithDialog(shown, printer(), document, landscape); }, this);
    shown = &window;
    window.exec();
}

} // namespace lw
