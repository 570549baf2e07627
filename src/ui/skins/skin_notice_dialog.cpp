/*
 * Shows a modal notice about skins until the user turns it off. The function at the end reads the
 * stored flag first, builds the dialog only when it is needed, and writes the state of the box
 * back after the dialog has closed. The dialog does not touch the settings itself; it only reports
 * its check box.
 */
#include "ui/skins/skin_notice_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "listing/option_table.h"
#include "platform/settings_backend.h"
#include "ui/widgets/placed_controls.h"
#include "ui/widgets/screen_placement.h"

namespace lw {
namespace {

constexpr const char* kDontShowValue = "TfrmSkinMsg/DontShow";

} // namespace

SkinNoticeDialog::SkinNoticeDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TfrmSkinMsg"));
    setWindowTitle(QStringLiteral("Listwright"));
    setFont(narrowTahomaFont(13));

    auto* layout = new QVBoxLayout(this);
    // The window is held at the size its contents ask for, so the user cannot resize it and longer
    // translations still fit.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* heading = named(new QLabel(tr("PLEASE NOTE THIS NEW ENHANCEMENT!"), this), "Label1");
    heading->setFont(narrowTahomaFont(13, true));
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    auto* text = named(new QLabel(tr("Listwright is now skinnable. You can change the color\n"
                                    "scheme and appearance to suit your taste, choosing from\n"
                                    "60 provided skins. Click File/Select Skin on the menu to\n"
                                    "display all available skins and select the one you prefer."),
                     this),
          "Label2");
    layout->addWidget(text);
    QPushButton* ok = named(new QPushButton(tr("OK"), this), "Button1");
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The box goes below the lowest control, left-aligned with the text; the window grows to
    // hold it.
    dontShowCheck_ = new QCheckBox(tr("&Don't show this message again"), this);
    dontShowCheck_->setObjectName(QStringLiteral("chkDontShow"));
    layout->addSpacing(6);
    layout->addWidget(dontShowCheck_, 0, Qt::AlignLeft);
}

bool SkinNoticeDialog::dontShowAgain() const
{
    return dontShowCheck_->isChecked();
}

void SkinNoticeDialog::showEvent(QShowEvent* event)
{
    // The base class may place the dialog over its parent when it is first shown, so centring has
    // to come after it.
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

void showSkinNoticeUnlessTurnedOff(SettingsBackend& settings, QWidget* parent)
{
    const std::optional<StoredValue> dontShow = settings.read(kDontShowValue);
    if (dontShow && storedFlag(*dontShow, false))
        return;
    SkinNoticeDialog notice(parent);
    notice.exec();
    // The result of exec() is ignored, so closing by the title bar stores the box just as OK does.
    // An unticked box writes 0 rather than leaving the value alone.
    settings.writeInteger(kDontShowValue, notice.dontShowAgain() ? 1 : 0);
    settings.flush();
}

} // namespace lw
