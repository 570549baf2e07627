#include "ui/export_options_panel.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>

#include "listing/listing_options.h"
#include "ui/radio_group.h"

namespace lw {

ExportOptionsPanel::ExportOptionsPanel(QWidget* parent) : QWidget(parent)
{
    setFixedSize(377, 162);

    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(0, 5, 377, 3);

    openFileCheck_ = new QCheckBox(QStringLiteral("Open export file after creating"), this);
    openFileCheck_->setObjectName(QStringLiteral("chkOpenFile"));
    openFileCheck_->setGeometry(6, 16, 220, 17);

    auto* csvOptions = new QGroupBox(QStringLiteral(" Comma-delimited file options "), this);
    csvOptions->setObjectName(QStringLiteral("grpOptions"));
    csvOptions->setGeometry(6, 42, 205, 115);
    noTotalsCheck_ = new QCheckBox(QStringLiteral("No headers or totals"), csvOptions);
    noTotalsCheck_->setObjectName(QStringLiteral("chkNoTotals"));
    noTotalsCheck_->setGeometry(12, 18, 185, 19);
    fullPathCheck_ = new QCheckBox(QStringLiteral("Include full path with file names"), csvOptions);
    fullPathCheck_->setObjectName(QStringLiteral("chkFullPath"));
    fullPathCheck_->setGeometry(12, 36, 190, 19);
    fullPathGroup_ = new RadioGroup(QStringLiteral(" Full path options "), {QStringLiteral("Separate field"), QStringLiteral("Combined with file name")}, 1,
                                  csvOptions, 17, 17);
    fullPathGroup_->setObjectName(QStringLiteral("grpFullPath"));
    fullPathGroup_->setGeometry(30, 54, 168, 55);

    auto* htmlOptions = new QGroupBox(QStringLiteral(" HTML file options "), this);
    htmlOptions->setGeometry(222, 42, 145, 61);
    bordersCheck_ = new QCheckBox(QStringLiteral("Include table borders"), htmlOptions);
    bordersCheck_->setObjectName(QStringLiteral("chkBorders"));
    bordersCheck_->setGeometry(12, 18, 130, 19);
    shadeCheck_ = new QCheckBox(QStringLiteral("Shade alternate lines"), htmlOptions);
    shadeCheck_->setObjectName(QStringLiteral("chkShade"));
    shadeCheck_->setGeometry(12, 36, 130, 19);
}

void ExportOptionsPanel::loadFrom(const ListingOptions& o)
{
    openFileCheck_->setChecked(o.OpenExport);
    bordersCheck_->setChecked(o.TableBorders);
    shadeCheck_->setChecked(o.TableShade);
    noTotalsCheck_->setChecked(o.CSVNoTotals);
    fullPathCheck_->setChecked(o.CSVFullPath);
    fullPathGroup_->setItemIndex(o.CSVFullPathOption);
}

void ExportOptionsPanel::storeInto(ListingOptions& o) const
{
    o.OpenExport = openFileCheck_->isChecked();
    o.TableBorders = bordersCheck_->isChecked();
    o.TableShade = shadeCheck_->isChecked();
    o.CSVNoTotals = noTotalsCheck_->isChecked();
    o.CSVFullPath = fullPathCheck_->isChecked();
    o.CSVFullPathOption = fullPathGroup_->itemIndex();
}

} // namespace lw
