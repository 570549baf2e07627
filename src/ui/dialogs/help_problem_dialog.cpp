/*
 * Explains how to get the manual to open and offers to fetch it from the web. Get Update passes
 * kHelpUpdatePage to the opener given at construction; the window stays open afterwards, and a
 * warning appears only when the opener returns false.
 */
#include "ui/dialogs/help_problem_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <QMessageBox>
#include <QPushButton>

#include "ui/dialogs/maker_addresses.h"

namespace lw {

HelpProblemDialog::HelpProblemDialog(QWidget* parent, UrlOpener opener)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      opener_(std::move(opener))
{
    // Qt deletes the dialog once it closes, so it has to be created with new, and a pointer to it
    // must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("How to Fix Problem Accessing Help"));
    auto* layout = new QVBoxLayout(this);
    // The window follows the layout's size hint and the user cannot resize it, so the label's
    // width below largely sets the window's width.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* text = new QLabel(this);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    text->setText(tr(
        "The help is a web page, TABULIST.html, in the program's folder. Contents asks the desktop to open it "
        "with the application set for web pages, usually the web browser.\n\n"
        "If nothing opens, no default browser is set: choose one in the desktop's settings, or open "
        "TABULIST.html in any browser yourself.\n\n"
        "If the file is missing, click Get Update to download the current manual from our web site."));
    // Wide enough for about 55 average characters, but at least 314 pixels: at 7 pixels a
    // character 385 is used, at 5 pixels 275 gives way to 314.
    text->setFixedWidth(std::max(314, text->fontMetrics().averageCharWidth() * 55));
    layout->addWidget(text);

    auto* getUpdateButton = new QPushButton(tr("&Get Update"), this);
    getUpdateButton->setObjectName(QStringLiteral("cmdGetFix"));
    connect(getUpdateButton, &QPushButton::clicked, this, &HelpProblemDialog::onGetUpdateClicked);
    auto* closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("cmdClose"));
    // Enter closes the window rather than opening the web page.
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(getUpdateButton);
    buttons->addWidget(closeButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

void HelpProblemDialog::onGetUpdateClicked()
{
    if (!opener_(QUrl(QString::fromLatin1(kHelpUpdatePage))))
        QMessageBox::warning(this, tr("Error"), tr("Unable to connect to Web page"));
}

} // namespace lw
