#pragma once

#include <QDialog>

#include "compare/difference.h"

class QPlainTextEdit;

namespace lw {

// The report of a tree checked against its catalogue, with a way to keep it: saved as the
// short text, or as JSON Lines under a name ending in ".json".
class CompareReportDialog : public QDialog {
    Q_OBJECT
public:
    CompareReportDialog(QWidget* parent, Comparison comparison);

    // Writes the report to `path`; false, with a message box, when it cannot be written.
    bool saveReport(const QString& path);

private:
    void onSaveClicked();

    Comparison comparison_;
    QPlainTextEdit* report_ = nullptr;
};

} // namespace lw
