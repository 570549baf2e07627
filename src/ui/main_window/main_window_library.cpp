// File > Library, and filing a catalogue the window has just written.
#include <QApplication>
#include <QFile>
#include <QMessageBox>

#include "library/library_database.h"
#include "library/library_error.h"
#include "library/library_import.h"
#include "ui/library/library_window.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/screen_placement.h"

namespace lw {
namespace {

std::optional<LibraryLocation> defaultLibrary(QString& problem)
{
    std::string why;
    auto location = libraryLocationFrom({}, why);
    problem = QString::fromStdString(why);
    return location;
}

} // namespace

void MainWindow::showLibrary()
{
    if (!libraryWindow_) {
        QString problem;
        const auto location = defaultLibrary(problem);
        if (!location) {
            QMessageBox::warning(this, tr("Library"), problem);
            return;
        }
        libraryWindow_ = new LibraryWindow(*location, this);
        placeOnScreen(*libraryWindow_, std::nullopt);
    }
    libraryWindow_->show();
    libraryWindow_->raise();
    libraryWindow_->activateWindow();
}

void MainWindow::offerToAddToLibrary(const QString& catalogue)
{
    if (QMessageBox::question(this, tr("Add to Library"), tr("Add the catalogue %1 to the library?").arg(catalogue)) != QMessageBox::Yes)
        return;
    QString problem;
    const auto location = defaultLibrary(problem);
    if (location) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            LibraryDatabase db(*location, [](const std::string&) {});
            const ImportOutcome filed = importCatalogue(db, QFile::encodeName(catalogue).toStdString(), {}, {});
            QApplication::restoreOverrideCursor();
            if (libraryWindow_)
                libraryWindow_->reload();
            QMessageBox::information(this, tr("Add to Library"),
                                     tr("Filed as volume %1 [%2]: %3 files in %4 folders.")
                                         .arg(filed.volumeId)
                                         .arg(QString::fromStdString(filed.label))
                                         .arg(filed.files)
                                         .arg(filed.folders));
            return;
        } catch (const LibraryError& error) {
            QApplication::restoreOverrideCursor();
            problem = QString::fromUtf8(error.what());
        }
    }
    QMessageBox::warning(this, tr("Add to Library"), tr("The catalogue was not filed: %1").arg(problem));
}

} // namespace lw
