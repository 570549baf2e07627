/*
 * Builds the controls for the export options and moves their values to and from a ListingOptions.
 * The constructor names the controls, and a table pairs option names with those control names.
 * loadFrom and storeInto hand the panel and that table to showOptions and readOptions, so neither
 * uses the member pointers itself.
 */
#include "ui/dialogs/export_options_panel.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/main_window/option_controls.h"
#include "ui/widgets/placed_controls.h"
#include "ui/widgets/radio_group.h"

namespace lw {
namespace {

// The second string of each row repeats a name given in the constructor, so the two must change
// together. For example, "CSVFullPath" goes with the check box "chkFullPath", while
// "CSVFullPathOption" goes with the radio group "grpFullPath" beneath it.
constexpr OptionControl kOptionControls[] = {
    {"OpenExport", "chkOpenFile"},  {"TableBorders", "chkBorders"}, {"TableShade", "chkShade"},
    {"CSVNoTotals", "chkNoTotals"}, {"CSVFullPath", "chkFullPath"}, {"CSVFullPathOption", "grpFullPath"},
    {"HashSHA256", "chkHash"},
};

} // namespace

ExportOptionsPanel::ExportOptionsPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);

    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    layout->addWidget(bevel, 0, 0, 1, 2);

    openFileCheck_ = checkBox("chkOpenFile", tr("Open export file after creating"), this);
    layout->addWidget(openFileCheck_, 1, 0, 1, 2);

    auto* csvOptions = named(new QGroupBox(tr(" Comma-delimited file options "), this), "grpOptions");
    auto* csvLayout = new QVBoxLayout(csvOptions);
    noTotalsCheck_ = checkBox("chkNoTotals", tr("No headers or totals"), csvOptions);
    fullPathCheck_ = checkBox("chkFullPath", tr("Include full path with file names"), csvOptions);
    fullPathGroup_ = named(new RadioGroup(tr(" Full path options "),
                                          {tr("Separate field"), tr("Combined with file name")}, 1, csvOptions),
                           "grpFullPath");
    csvLayout->addWidget(noTotalsCheck_);
    csvLayout->addWidget(fullPathCheck_);
    auto* fullPathRow = new QHBoxLayout;
    // Sets the group in by 16 pixels, so that it reads as a detail of the full path check box
    // above it.
    fullPathRow->addSpacing(16);
    fullPathRow->addWidget(fullPathGroup_, 1);
    csvLayout->addLayout(fullPathRow);
    // Spans rows 2 and 3 of the left column, which leaves the right column for the HTML box in row
    // 2 and the hash check box in row 3.
    layout->addWidget(csvOptions, 2, 0, 2, 1);

    auto* htmlOptions = new QGroupBox(tr(" HTML file options "), this);
    auto* htmlLayout = new QVBoxLayout(htmlOptions);
    bordersCheck_ = checkBox("chkBorders", tr("Include table borders"), htmlOptions);
    shadeCheck_ = checkBox("chkShade", tr("Shade alternate lines"), htmlOptions);
    htmlLayout->addWidget(bordersCheck_);
    htmlLayout->addWidget(shadeCheck_);
    // Aligned to the top, the box keeps its own height instead of stretching to fill the cell.
    layout->addWidget(htmlOptions, 2, 1, Qt::AlignTop);

    // Text, comma-delimited and JSON files; reading every byte makes it a choice, not a default.
    hashCheck_ = checkBox("chkHash", tr("SHA-256 of each file"), this);
    layout->addWidget(hashCheck_, 3, 1, Qt::AlignBottom);
}

void ExportOptionsPanel::loadFrom(const ListingOptions& options)
{
    showOptions(*this, kOptionControls, options);
}

void ExportOptionsPanel::storeInto(ListingOptions& options) const
{
    readOptions(*this, kOptionControls, options);
}

} // namespace lw
