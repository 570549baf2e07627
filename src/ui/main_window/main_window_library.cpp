// File > Library, and filing a catalogue the window has just written.
#include <QFile>
#include <QMessageBox>

#include "library/library_database.h"
#include "library/library_error.h"
#include "library/library_import.h"
#include "ui/library/library_window.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/window_run.h"
#include "ui/widgets/screen_placement.h"

namespace lw {

LibraryChoice& MainWindow::libraryChoice()
{
    if (!libraryChoice_)
        libraryChoice_.emplace(settings_);
    return *libraryChoice_;
}

void MainWindow::showLibrary()
{
    if (!libraryWindow_) {
        // A choice that names no library is told in the window, where another can be chosen.
        libraryWindow_ = new LibraryWindow(libraryChoice(), this);
        // Print Setup chooses the library's printer too.
        libraryWindow_->usePrinter(&printer());
        // And its font, orientation, columns and shading, as they stand at each command.
        libraryWindow_->usePrintChoices([this] { return currentOptions(); });
        placeOnScreen(*libraryWindow_, std::nullopt);
    }
    libraryWindow_->show();
    libraryWindow_->raise();
    libraryWindow_->activateWindow();
}

// The filing is a run of the window: its progress and Cancel in the status bar, an error
// reported as a run's error is.
void MainWindow::offerToAddToLibrary(const QString& catalogue)
{
    if (QMessageBox::question(this, tr("Add to Library"), tr("Add the catalogue %1 to the library?").arg(catalogue)) != QMessageBox::Yes)
        return;
    std::string problem;
    const auto location = libraryChoice().current(problem);
    if (!location) {
        QMessageBox::warning(this, tr("Add to Library"), tr("The catalogue was not filed: %1").arg(QString::fromStdString(problem)));
        return;
    }
    std::optional<ImportOutcome> filed;
    windowRun_->start(
        [&](RunHost& host) {
            host.offerCancel(true);
            try {
                LibraryDatabase db(*location, [&host](const std::string& notice) { host.setStatus(notice); });
                db.setStopRequest([&host] {
                    host.handlePendingInput();
                    return host.cancelRequested();
                });
                filed = importCatalogue(db, QFile::encodeName(catalogue).toStdString(), {}, [&host](double done) {
                    host.setStatus(tr("Filing in the library: %1%").arg(static_cast<int>(done * 100)).toStdString());
                    host.handlePendingInput();
                    return host.cancelRequested();
                });
            } catch (const ImportCancelled&) {
                host.setStatus(tr("Cancelled: nothing was filed").toStdString());
            }
            host.offerCancel(false);
        },
        [&] {
            if (!filed)
                return;
            windowRun_->host().setStatus({});
            if (libraryWindow_)
                libraryWindow_->reload();
            QMessageBox::information(this, tr("Add to Library"),
                                     tr("Filed as volume %1 [%2]: %3 files in %4 folders.")
                                         .arg(filed->volumeId)
                                         .arg(QString::fromStdString(filed->label))
                                         .arg(filed->files)
                                         .arg(filed->folders));
        });
}

} // namespace lw
