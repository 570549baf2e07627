/*
 * Builds the lists of printers and paper sizes, and an orientation choice when it is asked for,
 * starting from what the printer holds. The constructor fills the printer list first, because
 * fillPaperSizes() reads it, and a later change of printer runs fillPaperSizes() again. The
 * choices stay in the controls until accept() writes them to the caller's QPrinter, which is held
 * by reference and must outlive the dialog.
 */
#include "ui/printing/printer_setup_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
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

// A caption and its list side by side in a framed group.
QGroupBox* labelledGroup(const QString& title, const QString& caption, QWidget* list, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(group);
    auto* label = new QLabel(caption, group);
    label->setBuddy(list);
    // The list moves from the dialog into the group, so it is shown and deleted with the group.
    list->setParent(group);
    row->addWidget(label);
    row->addWidget(list, 1);
    return group;
}

} // namespace

PrinterSetupDialog::PrinterSetupDialog(QPrinter& printer, QWidget* parent, Orientation orientation)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), printer_(printer)
{
    setWindowTitle(tr("Print Setup"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    printerCombo_ = named(new QComboBox(this), "cboPrinter");
    // The width follows this character count instead of the longest entry, so a long printer name
    // cannot stretch the fixed-size dialog.
    printerCombo_->setMinimumContentsLength(28);
    printerCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layout->addWidget(labelledGroup(tr(" Printer "), tr("Name:"), printerCombo_, this));
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty()) {
        printerCombo_->addItem(tr("No printer installed"));
        printerCombo_->setEnabled(false);
    } else {
        printerCombo_->addItems(printers);
        // The printer already set up wins; the system's default is selected only when that name is
        // not in the list.
        const int current = printers.indexOf(printer_.printerName());
        printerCombo_->setCurrentIndex(current >= 0 ? current : printers.indexOf(QPrinterInfo::defaultPrinterName()));
    }

    paperCombo_ = named(new QComboBox(this), "cboPaperSize");
    paperCombo_->setMinimumContentsLength(28);
    paperCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layout->addWidget(labelledGroup(tr(" Paper "), tr("Size:"), paperCombo_, this));
    fillPaperSizes();
    // Connected only now: while the printer list was being filled above, paperCombo_ did not point
    // to a list yet.
    connect(printerCombo_, &QComboBox::currentIndexChanged, this, &PrinterSetupDialog::fillPaperSizes);

    if (orientation == Orientation::Asked) {
        orientationGroup_ = named(new RadioGroup(tr(" Orientation "), {tr("Portrait"), tr("Landscape")}, 2, this),
                                  "grpOrientation");
        orientationGroup_->setItemIndex(printer_.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0);
        layout->addWidget(orientationGroup_);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton(this));
    auto* cancelButton = named(new QPushButton(tr("Cancel"), this), "cmdCancel");
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
}

// The sizes the chosen printer takes, keeping the size chosen so far where it can.
void PrinterSetupDialog::fillPaperSizes()
{
    // On the first call the paper list is still empty, so the size comes from the printer; later
    // it is the user's selection, which has to be read before clear() drops it.
    const QPageSize::PageSizeId wanted = paperCombo_->count() > 0
        ? static_cast<QPageSize::PageSizeId>(paperCombo_->currentData().toInt())
        : printer_.pageLayout().pageSize().id();
    QList<QPageSize> sizes;
    // A disabled list holds only the notice that no printer is installed, which is no name to look
    // up.
    if (printerCombo_->isEnabled())
        sizes = QPrinterInfo::printerInfo(printerCombo_->currentText()).supportedPageSizes();
    if (sizes.isEmpty()) {
        for (QPageSize::PageSizeId id : kCommonSizes)
            sizes.append(QPageSize(id));
    }
    paperCombo_->clear();
    for (const QPageSize& size : sizes)
        paperCombo_->addItem(size.name(), static_cast<int>(size.id()));
    // With A4 chosen, a printer offering Letter and A4 gives index 1 and keeps A4; one offering
    // only Letter gives -1, so the first entry is taken.
    const int kept = paperCombo_->findData(static_cast<int>(wanted));
    paperCombo_->setCurrentIndex(kept >= 0 ? kept : 0);
}

void PrinterSetupDialog::accept()
{
    if (printerCombo_->isEnabled())
        printer_.setPrinterName(printerCombo_->currentText());
    // Set after the printer, because the size was picked from that printer's list.
    printer_.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(paperCombo_->currentData().toInt())));
    // Without the group the printer's orientation is left as it is; index 1 is Landscape, as in
    // the constructor.
    if (orientationGroup_)
        printer_.setPageOrientation(orientationGroup_->itemIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QDialog::accept();
}

} // namespace lw
