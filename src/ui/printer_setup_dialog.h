#pragma once

#include <QDialog>

class QComboBox;
class QPrinter;

namespace lw {

// Chooses the printer that the print runs use and its paper. It only sets up: OK applies
// the choices to the printer, Cancel leaves it as it was; nothing is printed from here.
// The page orientation is not asked for: each run takes it from the main window.
class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    PrinterSetupDialog(QPrinter& printer, QWidget* parent);

    void accept() override;

private:
    void fillPaperSizes();

    QPrinter& printer_;
    QComboBox* printerCombo_;
    QComboBox* paperCombo_;
};

} // namespace lw
