#include "ui/dialogs/export_save_dialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>

#include "ui/dialogs/export_options_panel.h"
#include "ui/dialogs/file_dialog_memory.h"

namespace lw {
namespace {

struct FileType {
    const char* filter;
    const char* extension;
    ExportFormat format;
};

constexpr FileType kFileTypes[] = {
    {QT_TRANSLATE_NOOP("lw::ExportSaveDialog", "Text file (*.txt)"), "txt", ExportFormat::Text},
    {QT_TRANSLATE_NOOP("lw::ExportSaveDialog", "Comma-delimited file (*.csv)"), "csv", ExportFormat::CommaDelimited},
    {QT_TRANSLATE_NOOP("lw::ExportSaveDialog", "HTML file (*.html)"), "html", ExportFormat::Html},
    {QT_TRANSLATE_NOOP("lw::ExportSaveDialog", "JSON catalogue (*.json)"), "json", ExportFormat::Json},
};

// A type as the dialog lists it, in the window's language.
QString shownFilter(const FileType& type)
{
    return QCoreApplication::translate("lw::ExportSaveDialog", type.filter);
}

} // namespace

ExportSaveDialog::ExportSaveDialog(QWidget* parent, ExportOptionsPanel& panel, SettingsBackend& settings)
    : dialog_(new QFileDialog(parent, QCoreApplication::translate("lw::ExportSaveDialog", kTitle))), panel_(panel)
{
    dialog_->setOption(QFileDialog::DontUseNativeDialog);
    dialog_->setAcceptMode(QFileDialog::AcceptSave);
    dialog_->setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FileType& type : kFileTypes)
        filters << shownFilter(type);
    dialog_->setNameFilters(filters);
    dialog_->setDefaultSuffix(QStringLiteral("txt"));
    dialog_->resize(640, 480);
    // A name typed without an extension takes the extension of the chosen type, so an
    // HTML export named "list" becomes list.html rather than list.txt.
    QObject::connect(dialog_, &QFileDialog::filterSelected, dialog_, [this](const QString& filter) { setSuffixOfType(filter); });

    // Only the folders of the name box are offered: no list of places beside them.
    if (auto* places = dialog_->findChild<QWidget*>(QStringLiteral("sidebar")))
        places->hide();

    // Qt's dialog lays its controls out in a grid: the panel takes a row of its own below.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog_->layout())) {
        grid->addWidget(&panel_, grid->rowCount(), 0, 1, grid->columnCount(), Qt::AlignLeft);
        panel_.show();
    }
    memory_ = std::make_unique<FileDialogMemory>(*dialog_, settings, "ExportFileType");
    memory_->restore();
    setSuffixOfType(dialog_->selectedNameFilter());
}

void ExportSaveDialog::setSuffixOfType(const QString& filter)
{
    for (const FileType& type : kFileTypes) {
        if (filter == shownFilter(type))
            dialog_->setDefaultSuffix(QString::fromLatin1(type.extension));
    }
}

ExportSaveDialog::~ExportSaveDialog()
{
    // The panel outlives the dialog: it belongs to the program run, not to one dialog.
    panel_.setParent(nullptr);
    delete dialog_;
}

std::optional<ExportTarget> ExportSaveDialog::ask()
{
    if (dialog_->exec() != QDialog::Accepted || dialog_->selectedFiles().isEmpty())
        return std::nullopt;
    memory_->remember();
    ExportTarget target;
    target.path = dialog_->selectedFiles().constFirst();
    // A path typed into the name box leaves the dialog where it was: the next export starts
    // where this one went.
    const QFileInfo chosen(target.path);
    dialog_->setDirectory(chosen.absolutePath());
    dialog_->selectFile(chosen.fileName());
    const QString filter = dialog_->selectedNameFilter();
    target.format = ExportFormat::Html; // a type the list does not know writes HTML
    for (const FileType& type : kFileTypes) {
        if (filter == shownFilter(type))
            target.format = type.format;
    }
    return target;
}

} // namespace lw
