/*
 * Shows a comparison as read-only text and saves the same comparison to a file. The constructor
 * takes over the Comparison and renders it once for display; saving renders it again from the kept
 * Comparison, not from the text box. A click on Save runs onSaveClicked, which settles the path
 * and hands it to saveReport.
 */
#include "ui/dialogs/compare_report_dialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "compare/compare_report.h"
#include "export/output_file.h"

namespace lw {

CompareReportDialog::CompareReportDialog(QWidget* parent, Comparison comparison)
    : QDialog(parent), comparison_(std::move(comparison))
{
    setObjectName(QStringLiteral("CompareReportDialog"));
    setWindowTitle(tr("Compare with Catalogue"));
    report_ = new QPlainTextEdit(this);
    report_->setObjectName(QStringLiteral("txtReport"));
    report_->setReadOnly(true);
    report_->setLineWrapMode(QPlainTextEdit::NoWrap);
    report_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Names that are not UTF-8 show with the replacement character, as everywhere in the window.
    report_->setPlainText(QString::fromUtf8(compareReportText(comparison_)));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(tr("&Save..."), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("cmdSave"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(save, &QPushButton::clicked, this, &CompareReportDialog::onSaveClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(report_);
    layout->addWidget(buttons);
    resize(640, 400);
}

bool CompareReportDialog::saveReport(const QString& path)
{
    try {
        // A report it replaces stays as it was until the new one is complete.
        OutputFile out(QFile::encodeName(path).toStdString(), {}, Replacement::WhenComplete);
        // Holds `out` by reference, so it must not be used once this block has ended.
        const ReportOutput write = [&out](std::string_view part) { out.write(part); };
        // The path decides, not the type picked in the dialog: "a.JSON" gives JSON, and "a.txt"
        // gives text even with the JSON type chosen.
        if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
            writeCompareReportJson(write, comparison_);
        else
            writeCompareReportText(write, comparison_);
        // Closed inside the try, before true is returned, so an OutputError raised while finishing
        // the file is reported like one raised while writing.
        out.close();
        return true;
    } catch (const OutputError& error) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(error.what()));
        return false;
    }
}

void CompareReportDialog::onSaveClicked()
{
    // Receives the chosen type entry. Only the second entry contains "json", so a translation has
    // to keep its "(*.json)" part for the test below.
    QString filter;
    QString path = QFileDialog::getSaveFileName(this, tr("Save Report"), QString(),
                                                tr("Text file (*.txt);;JSON report (*.json)"), &filter,
                                                QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    // A name without an extension takes the chosen type's.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter.contains(QLatin1String("json")) ? QStringLiteral(".json") : QStringLiteral(".txt");
    // The result can be dropped: on failure saveReport has already shown the message.
    saveReport(path);
}

} // namespace lw
