/*
 * Builds a fixed-size window from controls at absolute coordinates, top to bottom: three captions,
 * two links and the OK button. The captions share one helper, while the links are set up one by
 * one with the opener given to the constructor.
 */
#include "ui/about_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "ui/maker_addresses.h"
#include "ui/placed_controls.h"
#include "ui/url_label.h"

namespace lw {
namespace {

// The label starts at 0 and is 270 wide, like the window, so centring text in the label centres it
// in the window. Change both widths together.
QLabel* centredLabel(const char* name, const QString& text, const QFont& font, const QColor& colour, int top, int height, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    QPalette shades = label->palette();
    shades.setColor(QPalette::WindowText, colour);
    label->setPalette(shades);
    return named(label, name, 0, top, 270, height);
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent, UrlOpener opener)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // Closing deletes the dialog, so it must be created with new and not used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(270, 184);

    centredLabel("Label1", QStringLiteral("Listwright"), tahomaFont(21, false), QColor(0x80, 0x00, 0x80), 12, 28, this);
    centredLabel("Label2", QStringLiteral("Version 4.1"), tahomaFont(13, true), Qt::black, 44, 18, this);
    centredLabel("Label3", QStringLiteral("by %1").arg(QString::fromLatin1(kMakerName)), tahomaFont(11, true), Qt::black, 70, 16, this);

    auto* site = new UrlLabel(QString::fromLatin1(kMakerSite), QUrl(QString::fromLatin1(kMakerSite)), opener, this);
    site->setFont(tahomaFont(11, true, true));
    site->setAlignment(Qt::AlignCenter);
    named(site, "URLLabel1", 0, 94, 270, 16);
    auto* email = new UrlLabel(QStringLiteral("Email: %1").arg(QString::fromLatin1(kMakerEmail)),
                               QUrl(QStringLiteral("mailto:%1").arg(QString::fromLatin1(kMakerEmail))), opener, this);
    email->setFont(tahomaFont(11, true, true));
    email->setAlignment(Qt::AlignCenter);
    named(email, "URLLabel2", 0, 114, 270, 16);

    // 97 to the left and a width of 75 leave 98 to the right of 270.
    okButton(this, 97, 146, 75, 27)->setFont(tahomaFont(13, false));
}

} // namespace lw
