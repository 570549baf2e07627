/*
 * Builds the notice and decides whether it appears at all. showSkinNoticeUnlessTurnedOff() reads
 * the stored flag, runs the dialog modally and stores the state of its check box afterwards. The
 * answer lives only in that check box, so it has to be read before the dialog object goes away.
 */
#include "ui/skins/skin_notice_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "listing/option_table.h"
#include "platform/settings_backend.h"
#include "ui/widgets/placed_controls.h"

namespace lw {
namespace {

// Read and written under the same name; a different one would bring the notice back for users who
// had turned it off.
constexpr const char* kDontShowValue = "TfrmSkinMsg/DontShow";
constexpr int kClientWidth = 357;
constexpr int kClientHeight = 150;
constexpr int kLeft = 12;
constexpr int kTop = 12;

} // namespace

SkinNoticeDialog::SkinNoticeDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TfrmSkinMsg"));
    setWindowTitle(QStringLiteral("Listwright"));
    // Set before the controls are made: they inherit it, and the check box is measured with it
    // below.
    setFont(narrowTahomaFont(13));

    auto* heading = named(new QLabel(QStringLiteral("PLEASE NOTE THIS NEW ENHANCEMENT!"), this), "Label1", kLeft, kTop, 333, 17);
    heading->setFont(narrowTahomaFont(13, true));
    heading->setAlignment(Qt::AlignCenter);
    named(new QLabel(QStringLiteral("Listwright is now skinnable. You can change the color\n"
                                    "scheme and appearance to suit your taste, choosing from\n"
                                    "60 provided skins. Click File/Select Skin on the menu to\n"
                                    "display all available skins and select the one you prefer."),
                     this),
          "Label2", kLeft, 37, 340, 68);
    QPushButton* ok = named(new QPushButton(QStringLiteral("OK"), this), "Button1", 141, 112, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The box goes below the lowest control, as far from it as the topmost control is from
    // the top, and as wide as its caption plus the check mark; the window grows to hold it.
    dontShowCheck_ = new QCheckBox(QStringLiteral("&Don't show this message again"), this);
    dontShowCheck_->setObjectName(QStringLiteral("chkDontShow"));
    // QRect::bottom() is the last row inside the rectangle, hence the 1: the button covers 112 to
    // 136, `lowest` is 137 and the box starts at 149.
    const int lowest = ok->geometry().bottom() + 1;
    const int boxHeight = dontShowCheck_->sizeHint().height();
    // Measured without the "&", which marks the shortcut key and takes no room. The words must
    // stay the same as in the caption above.
    const int boxWidth = dontShowCheck_->fontMetrics().horizontalAdvance(QStringLiteral("Don't show this message again")) + 19;
    dontShowCheck_->setGeometry(kLeft, lowest + kTop, boxWidth, boxHeight);
    // The height grows by just what the box and its gap take, so the space below the last control
    // stays 13 pixels: a box 17 high ends at 166 in a window of 179. The width grows only if the
    // box and both margins need more than 357.
    setFixedSize(std::max(kClientWidth, kLeft + boxWidth + kLeft), kClientHeight + boxHeight + kTop);
}

bool SkinNoticeDialog::dontShowAgain() const
{
    return dontShowCheck_->isChecked();
}

void SkinNoticeDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred in the part of the screen that panels and task bars leave free.
    move(screen()->availableGeometry().center() - rect().center());
}

void showSkinNoticeUnlessTurnedOff(SettingsBackend& settings, QWidget* parent)
{
    const std::optional<StoredValue> dontShow = settings.read(kDontShowValue);
    // With no stored value the notice is shown.
    if (dontShow && storedFlag(*dontShow, false))
        return;
    SkinNoticeDialog notice(parent);
    notice.exec();
    // How the dialog was closed does not matter: the title bar's button stores the box's state as
    // OK does. An unticked box stores 0, and the notice appears again next time.
    settings.writeInteger(kDontShowValue, notice.dontShowAgain() ? 1 : 0);
    settings.flush();
}

} // namespace lw
