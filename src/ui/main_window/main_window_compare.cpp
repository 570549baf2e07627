// File > Compare with Catalogue: the selected folder or the catalogue's own, checked
// against a catalogue as a run of the window, the report shown in a dialog.

#include <QFile>
#include <QFileDialog>

#include "compare/compare_run.h"
#include "ui/dialogs/compare_options_dialog.h"
#include "ui/dialogs/compare_report_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/window_run.h"

namespace lw {

void MainWindow::onCompareWithCatalogue()
{
    if (windowRun_->underWay())
        return;
    const QString catalogue = QFileDialog::getOpenFileName(this, tr("Compare with Catalogue"), QString(),
                                                           tr("JSON catalogue (*.json *.jsonl *.json.gz);;All files (*)"),
                                                           nullptr, QFileDialog::DontUseNativeDialog);
    if (catalogue.isEmpty())
        return;
    CompareOptionsDialog which(this);
    if (which.exec() != QDialog::Accepted)
        return;
    if (which.selectedFolderChosen() && !validateSelectedFolder())
        return;
    const std::string folder = which.selectedFolderChosen() ? selectedFolderPath() : std::string();
    const CompareChoices choices = which.choices();

    Comparison comparison;
    bool finished = false;
    windowRun_->start(
        [&](RunHost& host) {
            comparison = compareWithCatalogue(QFile::encodeName(catalogue).toStdString(), folder, choices, setup_.locale(), host);
            finished = !comparison.cancelled;
        },
        [&] {
            if (!finished)
                return;
            CompareReportDialog dialog(this, std::move(comparison));
            dialog.exec();
        });
}

} // namespace lw
