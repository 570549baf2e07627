/*
 * Builds a fixed-size panel of export check boxes and a radio group, and copies their state from
 * and to ListingOptions. The constructor places the controls by pixel; loadFrom and storeInto then
 * mirror each other over the same six options, so an option handled in one belongs in the other
 * too. The panel keeps no copy of the options: the controls themselves hold the state between the
 * two calls.
 */
#include "ui/export_options_panel.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>

#include "listing/listing_options.h"
#include "ui/placed_controls.h"
#include "ui/radio_group.h"

namespace lw {

ExportOptionsPanel::ExportOptionsPanel(QWidget* parent) : QWidget(parent)
{
    setFixedSize(377, 162);

    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(0, 5, 377, 3);

    openFileCheck_ = checkBox("chkOpenFile", "Open export file after creating", this, 6, 16, 220);

    auto* csvOptions = named(new QGroupBox(QStringLiteral(" Comma-delimited file options "), this), "grpOptions", 6, 42, 205, 115);
    noTotalsCheck_ = checkBox("chkNoTotals", "No headers or totals", csvOptions, 12, 18, 185, 19);
    fullPathCheck_ = checkBox("chkFullPath", "Include full path with file names", csvOptions, 12, 36, 190, 19);
    // The order of these captions is part of the data: the item number is cast to and from
    // CsvFullPath, so it has to follow the enumerator values.
    fullPathGroup_ = named(new RadioGroup(QStringLiteral(" Full path options "),
                                          {QStringLiteral("Separate field"), QStringLiteral("Combined with file name")}, 1, csvOptions, 17, 17),
                           "grpFullPath", 30, 54, 168, 55);

    auto* htmlOptions = new QGroupBox(QStringLiteral(" HTML file options "), this);
    htmlOptions->setGeometry(222, 42, 145, 61);
    bordersCheck_ = checkBox("chkBorders", "Include table borders", htmlOptions, 12, 18, 130, 19);
    shadeCheck_ = checkBox("chkShade", "Shade alternate lines", htmlOptions, 12, 36, 130, 19);
}

void ExportOptionsPanel::loadFrom(const ListingOptions& o)
{
    openFileCheck_->setChecked(o.OpenExport);
    bordersCheck_->setChecked(o.TableBorders);
    shadeCheck_->setChecked(o.TableShade);
    noTotalsCheck_->setChecked(o.CSVNoTotals);
    fullPathCheck_->setChecked(o.CSVFullPath);
    // An option without a value is passed as item -1, the same number storeInto takes for no
    // choice.
    fullPathGroup_->setItemIndex(o.CSVFullPathOption ? static_cast<int>(*o.CSVFullPathOption) : -1);
}

void ExportOptionsPanel::storeInto(ListingOptions& o) const
{
    o.OpenExport = openFileCheck_->isChecked();
    o.TableBorders = bordersCheck_->isChecked();
    o.TableShade = shadeCheck_->isChecked();
    o.CSVNoTotals = noTotalsCheck_->isChecked();
    o.CSVFullPath = fullPathCheck_->isChecked();
    const int fullPathItem = fullPathGroup_->itemIndex();
    // A negative item becomes nullopt instead of being cast, so no number outside the two captions
    // is stored as a CsvFullPath.
    o.CSVFullPathOption = fullPathItem < 0 ? std::nullopt : std::optional<CsvFullPath>(static_cast<CsvFullPath>(fullPathItem));
}

} // namespace lw
