#include "ui/dialogs/about_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialogs/maker_addresses.h"
#include "ui/widgets/link_label.h"
#include "ui/widgets/placed_controls.h"

namespace lw {
namespace {

// Captions take their colour from a role of the skin's palette, never a colour of their
// own: the skin keeps every role it sets readable on its window colour.
QLabel* centredLabel(const char* name, const QString& text, const QFont& font, QPalette::ColorRole role, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setForegroundRole(role);
    parent->layout()->addWidget(label);
    return named(label, name);
}

LinkLabel* centredLink(const char* name, const QString& caption, const QUrl& url, const UrlOpener& opener, QWidget* parent)
{
    auto* link = new LinkLabel(caption, parent, [url, opener] { opener(url); });
    link->setFont(tahomaFont(11, true, true));
    link->setAlignment(Qt::AlignCenter);
    parent->layout()->addWidget(link);
    return named(link, name);
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent, UrlOpener opener)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("About"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(4);

    // The program's name in the skin's tint for visited links, set apart from the black lines.
    centredLabel("Label1", QStringLiteral("Listwright"), tahomaFont(21, false), QPalette::LinkVisited, this);
    centredLabel("Label2", tr("Version 4.1"), tahomaFont(13, true), QPalette::WindowText, this);
    layout->addSpacing(6);
    centredLabel("Label3", tr("by %1").arg(QString::fromLatin1(kMakerName)), tahomaFont(11, true), QPalette::WindowText, this);
    layout->addSpacing(6);
    centredLink("URLLabel1", QString::fromLatin1(kMakerSite), QUrl(QString::fromLatin1(kMakerSite)), opener, this);
    centredLink("URLLabel2", tr("Email: %1").arg(QString::fromLatin1(kMakerEmail)),
                QUrl(QStringLiteral("mailto:%1").arg(QString::fromLatin1(kMakerEmail))), opener, this);
    layout->addSpacing(12);

    QPushButton* ok = okButton(this);
    ok->setFont(tahomaFont(13, false));
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    setMinimumWidth(270);
}

} // namespace lw
