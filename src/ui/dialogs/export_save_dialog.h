#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "listing/listing_run.h"

class QFileDialog;
class QWidget;

namespace lw {

class ExportOptionsPanel;
class FileDialogMemory;
class SettingsBackend;

struct ExportTarget {
    QString path;
    ExportFormat format = ExportFormat::Text;
};

// The save dialog of the export command: Qt's own file dialog (a native one cannot host a
// panel) with the three export file types and the options panel below its controls. One
// dialog serves every export of a program run, so the folder and name of the last export
// and its type stay; the folder and the type are kept for the next program run too.
class ExportSaveDialog {
public:
    static constexpr const char* kTitle = QT_TRANSLATE_NOOP("lw::ExportSaveDialog", "Export");

    ExportSaveDialog(QWidget* parent, ExportOptionsPanel& panel, SettingsBackend& settings);
    ~ExportSaveDialog();

    // Shows the dialog modally; nothing when the user cancels. The replace question has
    // been asked by then. The file type chosen in the dialog decides the format, whatever
    // extension the name has.
    std::optional<ExportTarget> ask();

private:
    void setSuffixOfType(const QString& filter);

    QFileDialog* dialog_;
    ExportOptionsPanel& panel_;
    std::unique_ptr<FileDialogMemory> memory_;
};

} // namespace lw
