// File > Compare with Catalogue: the selected folder or the catalogue's own, checked
// against a catalogue as a run of the window, the report shown in a dialog.

#include <QFile>
#include <QFileDialog>

#include "compare/compare_run.h"
#include "ui/dialogs/compare_options_dialog.h"
#include "ui/dialogs/compare_report_dialog.h"
#include "ui/dialogs/file_dialog_memory.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/window_run.h"

namespace lw {

// Gathers the catalogue, the folder choice and the options first, so cancelling either dialog ends
// the command before a run starts. Both callbacks below capture locals by reference and rely on
// start() not returning until they are done.
void MainWindow::onCompareWithCatalogue()
{
    if (windowRun_->underWay())
        return;
    QString catalogue;
    {
        QFileDialog open(this, tr("Compare with Catalogue"));
        open.setOption(QFileDialog::DontUseNativeDialog);
        open.setAcceptMode(QFileDialog::AcceptOpen);
        open.setFileMode(QFileDialog::ExistingFile);
        open.setNameFilters({tr("JSON catalogue (*.json *.jsonl *.json.gz)"), tr("All files (*)")});
        FileDialogMemory memory(open, settings_, "CatalogueFileType");
        memory.restore();
        if (open.exec() != QDialog::Accepted || open.selectedFiles().isEmpty())
            return;
        memory.remember();
        catalogue = open.selectedFiles().constFirst();
    }
    CompareOptionsDialog which(this);
    if (which.exec() != QDialog::Accepted)
        return;
    if (which.selectedFolderChosen() && !validateSelectedFolder())
        return;
    // An empty path stands for the catalogue's own folder. noteFolderUsed ignores it, so only a
    // folder selected in the window enters Recent Folders.
    const std::string folder = which.selectedFolderChosen() ? selectedFolderPath() : std::string();
    noteFolderUsed(folder);
    const CompareChoices choices = which.choices();

    Comparison comparison;
    // Stays false when the run is cancelled or ends before the next assignments, and the second
    // callback then shows no report.
    bool finished = false;
    windowRun_->start(
        [&](RunHost& host) {
            comparison = compareWithCatalogue(QFile::encodeName(catalogue).toStdString(), folder, choices, setup_.locale(), host);
            finished = !comparison.cancelled;
        },
        [&] {
            if (!finished)
                return;
            // The comparison is moved out, so it must not be read after this.
            CompareReportDialog dialog(this, std::move(comparison));
            dialog.exec();
        });
}

} // namespace lw
