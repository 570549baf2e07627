// File > Compare with Catalogue: the selected folder or the catalogue's own, checked
// against a catalogue as a run of the window, the report shown in a dialog.

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "compare/compare_run.h"
#include "ui/dialogs/compare_report_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/window_run.h"

namespace lw {

// Asks for the catalogue and then for the folder before a run begins, so backing out of either
// question starts nothing.
void MainWindow::onCompareWithCatalogue()
{
    // A run handles window events at its check points, so this menu entry can be reached while one
    // is going on.
    if (windowRun_->underWay())
        return;
    const QString catalogue = QFileDialog::getOpenFileName(this, QStringLiteral("Compare with Catalogue"), QString(),
                                                           QStringLiteral("JSON catalogue (*.json *.jsonl);;All files (*)"),
                                                           nullptr, QFileDialog::DontUseNativeDialog);
    if (catalogue.isEmpty())
        return;
    QMessageBox which(QMessageBox::Question, QStringLiteral("Compare with Catalogue"),
                      QStringLiteral("Compare the catalogue with the selected folder, or with the folder it was made of?"),
                      QMessageBox::Cancel, this);
    QPushButton* selected = which.addButton(QStringLiteral("&Selected Folder"), QMessageBox::AcceptRole);
    QPushButton* own = which.addButton(QStringLiteral("&Catalogue's Folder"), QMessageBox::AcceptRole);
    which.setDefaultButton(own);
    which.exec();
    // Cancel, Escape and closing the box all end here.
    if (which.clickedButton() != selected && which.clickedButton() != own)
        return;
    if (which.clickedButton() == selected && !validateSelectedFolder())
        return;
    // An empty folder stands for the choice of the folder the catalogue was made of.
    const std::string folder = which.clickedButton() == selected ? selectedFolderPath() : std::string();

    // Both functions below hold these locals by reference, so they have to be done before this
    // method returns.
    Comparison comparison;
    bool finished = false;
    windowRun_->start(
        [&](RunHost& host) {
            // `finished` stays false if the comparison is cancelled or throws, so that the second
            // function opens no dialog for a partial result.
            comparison = compareWithCatalogue(QFile::encodeName(catalogue).toStdString(), folder, setup_.locale(), host);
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
