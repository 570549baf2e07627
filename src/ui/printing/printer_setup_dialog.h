#pragma once

#include <QDialog>

class QComboBox;
class QPrinter;

namespace lw {

class RadioGroup;

// Chooses the printer that the print runs use and its paper. It only sets up: OK applies
// the choices to the printer, Cancel leaves it as it was; nothing is printed from here.
class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    // The listing's runs take the orientation from the main window, so File > Print Setup
    // does not ask for it; the tree printout takes it from the printer, so its setup does.
    enum class Orientation { TakenFromTheRun, Asked };

    PrinterSetupDialog(QPrinter& printer, QWidget* parent, Orientation orientation = Orientation::TakenFromTheRun);

    void accept() override;

private:
    void fillPaperSizes();

    QPrinter& printer_;
    QComboBox* printerCombo_;
    QComboBox* paperCombo_;
    RadioGroup* orientationGroup_ = nullptr; // only when asked
};

} // namespace lw
