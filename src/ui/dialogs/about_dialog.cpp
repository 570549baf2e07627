#include "ui/dialogs/about_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "ui/dialogs/maker_addresses.h"
#include "ui/widgets/link_label.h"
#include "ui/widgets/placed_controls.h"

namespace lw {
namespace {

// Captions take their colour from a role of the skin's palette, never a colour of their
// own: the skin keeps every role it sets readable on its window colour.
QLabel* centredLabel(const char* name, const QString& text, const QFont& font, QPalette::ColorRole role, int top, int height, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setForegroundRole(role);
    return named(label, name, 0, top, 270, height);
}

LinkLabel* centredLink(const char* name, const QString& caption, const QUrl& url, const UrlOpener& opener, int top, QWidget* parent)
{
    auto* link = new LinkLabel(caption, parent, [url, opener] { opener(url); });
    link->setFont(tahomaFont(11, true, true));
    link->setAlignment(Qt::AlignCenter);
    return named(link, name, 0, top, 270, 16);
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent, UrlOpener opener)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(270, 184);

    // The program's name in the skin's tint for visited links, set apart from the black lines.
    centredLabel("Label1", QStringLiteral("Listwright"), tahomaFont(21, false), QPalette::LinkVisited, 12, 28, this);
    centredLabel("Label2", QStringLiteral("Version 4.1"), tahomaFont(13, true), QPalette::WindowText, 44, 18, this);
    centredLabel("Label3", QStringLiteral("by %1").arg(QString::fromLatin1(kMakerName)), tahomaFont(11, true), QPalette::WindowText, 70, 16, this);
    centredLink("URLLabel1", QString::fromLatin1(kMakerSite), QUrl(QString::fromLatin1(kMakerSite)), opener, 94, this);
    centredLink("URLLabel2", QStringLiteral("Email: %1").arg(QString::fromLatin1(kMakerEmail)),
                QUrl(QStringLiteral("mailto:%1").arg(QString::fromLatin1(kMakerEmail))), opener, 114, this);

    okButton(this, 97, 146, 75, 27)->setFont(tahomaFont(13, false));
}

} // namespace lw
