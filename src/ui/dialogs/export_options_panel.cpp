/*
 * Lays out the export options at fixed positions and moves their values to and from
 * ListingOptions. Both directions use the same table, which pairs an option key with a control's
 * name, so the constructor must give its controls the names the table holds.
 */
#include "ui/dialogs/export_options_panel.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>

#include "ui/main_window/option_controls.h"
#include "ui/widgets/placed_controls.h"
#include "ui/widgets/radio_group.h"

namespace lw {
namespace {

// The second string in each row repeats a name given in the constructor below: rename both
// together, and add a row for a new option.
constexpr OptionControl kOptionControls[] = {
    {"OpenExport", "chkOpenFile"},  {"TableBorders", "chkBorders"}, {"TableShade", "chkShade"},
    {"CSVNoTotals", "chkNoTotals"}, {"CSVFullPath", "chkFullPath"}, {"CSVFullPathOption", "grpFullPath"},
    {"HashSHA256", "chkHash"},
};

} // namespace

ExportOptionsPanel::ExportOptionsPanel(QWidget* parent) : QWidget(parent)
{
    setFixedSize(377, 162);

    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(0, 5, 377, 3);

    openFileCheck_ = checkBox("chkOpenFile", "Open export file after creating", this, 6, 16, 220);

    // Controls inside this box are placed relative to its corner: the radio group at 54 with
    // height 55 ends at 109, within the box's 115.
    auto* csvOptions = named(new QGroupBox(QStringLiteral(" Comma-delimited file options "), this), "grpOptions", 6, 42, 205, 115);
    noTotalsCheck_ = checkBox("chkNoTotals", "No headers or totals", csvOptions, 12, 18, 185, 19);
    fullPathCheck_ = checkBox("chkFullPath", "Include full path with file names", csvOptions, 12, 36, 190, 19);
    // Set in at 30 against the check boxes' 12, so that it reads as belonging to the full path
    // choice above it.
    fullPathGroup_ = named(new RadioGroup(QStringLiteral(" Full path options "),
                                          {QStringLiteral("Separate field"), QStringLiteral("Combined with file name")}, 1, csvOptions),
                           "grpFullPath", 30, 54, 168, 55);

    auto* htmlOptions = new QGroupBox(QStringLiteral(" HTML file options "), this);
    htmlOptions->setGeometry(222, 42, 145, 61);
    bordersCheck_ = checkBox("chkBorders", "Include table borders", htmlOptions, 12, 18, 130, 19);
    shadeCheck_ = checkBox("chkShade", "Shade alternate lines", htmlOptions, 12, 36, 130, 19);

    // Text, comma-delimited and JSON files; reading every byte makes it a choice, not a default.
    hashCheck_ = checkBox("chkHash", "SHA-256 of each file", this, 228, 116, 145, 19);
}

void ExportOptionsPanel::loadFrom(const ListingOptions& options)
{
    showOptions(*this, kOptionControls, options);
}

// Overwrites the options with what the controls show now, the reverse of loadFrom.
void ExportOptionsPanel::storeInto(ListingOptions& options) const
{
    readOptions(*this, kOptionControls, options);
}

} // namespace lw
