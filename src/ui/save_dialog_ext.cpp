/*
 * Lays out the export options at fixed pixel positions and copies them between the controls and a
 * ListingOptions. loadFrom() fills the controls and storeInto() reads them back; in between, a
 * change by the user lives in the controls alone. Both must name the same six fields, or a setting
 * would be shown but not kept.
 */
#include "ui/save_dialog_ext.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>

#include "listing/listing_options.h"
#include "ui/radio_group.h"

namespace lw {

TfrmSaveDialogExt::TfrmSaveDialogExt(QWidget* parent) : QWidget(parent)
{
    // No layout manages the controls, so the size is fixed; the taller group ends at 42 + 115 =
    // 157, inside the 162.
    setFixedSize(377, 162);

    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(0, 5, 377, 3);

    chkOpenFile_ = new QCheckBox(QStringLiteral("Open export file after creating"), this);
    chkOpenFile_->setGeometry(6, 16, 220, 17);

    auto* grpOptions = new QGroupBox(QStringLiteral(" Comma-delimited file options "), this);
    grpOptions->setGeometry(6, 42, 205, 115);
    // The boxes are children of the group box, so their positions count from its corner, not from
    // the panel's.
    chkNoTotals_ = new QCheckBox(QStringLiteral("No headers or totals"), grpOptions);
    chkNoTotals_->setGeometry(12, 18, 185, 19);
    chkFullPath_ = new QCheckBox(QStringLiteral("Include full path with file names"), grpOptions);
    chkFullPath_->setGeometry(12, 36, 190, 19);
    // One column, the first item 17 pixels down and each 17 high: two items end at 51, within the
    // group's height of 55.
    grpFullPath_ = new RadioGroup(QStringLiteral(" Full path options "), {QStringLiteral("Separate field"), QStringLiteral("Combined with file name")}, 1,
                                  grpOptions, 17, 17);
    grpFullPath_->setGeometry(30, 54, 168, 55);

    auto* htmlOptions = new QGroupBox(QStringLiteral(" HTML file options "), this);
    htmlOptions->setGeometry(222, 42, 145, 61);
    chkBorders_ = new QCheckBox(QStringLiteral("Include table borders"), htmlOptions);
    chkBorders_->setGeometry(12, 18, 130, 19);
    chkShade_ = new QCheckBox(QStringLiteral("Shade alternate lines"), htmlOptions);
    chkShade_->setGeometry(12, 36, 130, 19);
}

void TfrmSaveDialogExt::loadFrom(const ListingOptions& o)
{
    chkOpenFile_->setChecked(o.OpenExport);
    chkBorders_->setChecked(o.TableBorders);
    chkShade_->setChecked(o.TableShade);
    chkNoTotals_->setChecked(o.CSVNoTotals);
    chkFullPath_->setChecked(o.CSVFullPath);
    // 0 is a separate field, 1 is combined with the file name. Any other number clears both
    // buttons, and storeInto() then reads -1.
    grpFullPath_->setItemIndex(o.CSVFullPathOption);
}

void TfrmSaveDialogExt::storeInto(ListingOptions& o) const
{
    o.OpenExport = chkOpenFile_->isChecked();
    o.TableBorders = chkBorders_->isChecked();
    o.TableShade = chkShade_->isChecked();
    o.CSVNoTotals = chkNoTotals_->isChecked();
    o.CSVFullPath = chkFullPath_->isChecked();
    o.CSVFullPathOption = grpFullPath_->itemIndex();
}

} // namespace lw
