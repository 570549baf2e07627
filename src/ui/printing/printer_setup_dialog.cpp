/*
 * Lets the user pick a printer, a paper size and, if asked for, an orientation. The constructor
 * fills the controls from the printer's present state, and choosing another printer refills the
 * paper sizes. The QPrinter itself is changed in accept() alone, so cancelling needs nothing
 * undone.
 */
#include "ui/printing/printer_setup_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include "ui/widgets/placed_controls.h"
#include "ui/widgets/radio_group.h"

namespace lw {
namespace {

// Offered when the printer does not say which sizes it takes, or no printer is installed.
const QPageSize::PageSizeId kCommonSizes[] = {QPageSize::Letter, QPageSize::Legal, QPageSize::Executive,
                                              QPageSize::A4,     QPageSize::A5,    QPageSize::B5};

// The width of 44 ends the label at 10 + 44 = 54, just before the combo boxes at 56.
QLabel* label(const char* text, QWidget* parent, int x, int y)
{
    auto* shown = new QLabel(QString::fromLatin1(text), parent);
    shown->setGeometry(x, y, 44, 17);
    return shown;
}

} // namespace

PrinterSetupDialog::PrinterSetupDialog(QPrinter& printer, QWidget* parent, Orientation orientation)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), printer_(printer)
{
    setWindowTitle(QStringLiteral("Print Setup"));
    // The extra group moves everything below it down by 58. The buttons then stand at 186 instead
    // of 128, in both cases 10 pixels under the last group (176 or 118).
    const int orientationHeight = orientation == Orientation::Asked ? 58 : 0;
    setFixedSize(360, 161 + orientationHeight);

    auto* printerGroup = new QGroupBox(QStringLiteral(" Printer "), this);
    printerGroup->setGeometry(8, 8, 344, 52);
    label("Name:", printerGroup, 10, 22);
    printerCombo_ = named(new QComboBox(printerGroup), "cboPrinter", 56, 19, 278, 22);
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty()) {
        printerCombo_->addItem(QStringLiteral("No printer installed"));
        // The disabled state also serves as the mark that no printer exists: fillPaperSizes() and
        // accept() test it so as not to take the placeholder text for a printer name.
        printerCombo_->setEnabled(false);
    } else {
        printerCombo_->addItems(printers);
        // The printer in use comes first, then the system's default. If neither is in the list,
        // indexOf gives -1 and nothing is selected.
        const int current = printers.indexOf(printer_.printerName());
        printerCombo_->setCurrentIndex(current >= 0 ? current : printers.indexOf(QPrinterInfo::defaultPrinterName()));
    }

    auto* paperGroup = new QGroupBox(QStringLiteral(" Paper "), this);
    paperGroup->setGeometry(8, 66, 344, 52);
    label("Size:", paperGroup, 10, 22);
    paperCombo_ = named(new QComboBox(paperGroup), "cboPaperSize", 56, 19, 278, 22);
    // Filled by hand once, before the signal is connected: the selection above was made when
    // paperCombo_ did not exist yet.
    fillPaperSizes();
    connect(printerCombo_, &QComboBox::currentIndexChanged, this, &PrinterSetupDialog::fillPaperSizes);

    if (orientation == Orientation::Asked) {
        orientationGroup_ = named(new RadioGroup(QStringLiteral(" Orientation "), {QStringLiteral("Portrait"), QStringLiteral("Landscape")}, 2, this),
                                  "grpOrientation", 8, 124, 344, 52);
        // Index 0 is portrait and 1 is landscape; accept() reads the group by the same order.
        orientationGroup_->setItemIndex(printer_.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0);
    }

    const int buttonsTop = 128 + orientationHeight;
    okButton(this, 196, buttonsTop, 75, 25);
    auto* cancelButton = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel", 277, buttonsTop, 75, 25);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The sizes the chosen printer takes, keeping the size chosen so far where it can.
void PrinterSetupDialog::fillPaperSizes()
{
    // Has to be read before the list is cleared. On the first call the combo is still empty, so
    // the printer's own size counts; later it is the size selected in the combo.
    const QPageSize::PageSizeId wanted = paperCombo_->count() > 0
        ? static_cast<QPageSize::PageSizeId>(paperCombo_->currentData().toInt())
        : printer_.pageLayout().pageSize().id();
    QList<QPageSize> sizes;
    if (printerCombo_->isEnabled())
        sizes = QPrinterInfo::printerInfo(printerCombo_->currentText()).supportedPageSizes();
    if (sizes.isEmpty()) {
        for (QPageSize::PageSizeId id : kCommonSizes)
            sizes.append(QPageSize(id));
    }
    paperCombo_->clear();
    for (const QPageSize& size : sizes)
        paperCombo_->addItem(size.name(), static_cast<int>(size.id()));
    // If A4 was chosen and the new printer takes it, A4 stays selected; if not, findData gives -1
    // and the first size is taken.
    const int kept = paperCombo_->findData(static_cast<int>(wanted));
    paperCombo_->setCurrentIndex(kept >= 0 ? kept : 0);
}

void PrinterSetupDialog::accept()
{
    // The name is set first, so that the paper size is applied to the printer just chosen.
    if (printerCombo_->isEnabled())
        printer_.setPrinterName(printerCombo_->currentText());
    printer_.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(paperCombo_->currentData().toInt())));
    // The group is null unless the orientation was asked for; the printer then keeps the one it
    // has.
    if (orientationGroup_)
        printer_.setPageOrientation(orientationGroup_->itemIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QDialog::accept();
}

} // namespace lw
