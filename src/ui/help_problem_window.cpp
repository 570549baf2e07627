/*
 * Shows a fixed-size dialog that explains what to do when the help does not open. Its update
 * button passes a web address to the opener received in the constructor, and the dialog stays open
 * afterwards whether or not that worked.
 */
#include "ui/help_problem_window.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "ui/maker_addresses.h"

namespace lw {

TfrmHelpProblem::TfrmHelpProblem(QWidget* parent, UrlOpener opener)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      opener_(std::move(opener))
{
    // The dialog deletes itself when closed, so it must be created with new and not be used after
    // exec returns; one on the stack would be destroyed twice.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("How to Fix Problem Accessing Help"));
    setFixedSize(334, 202);

    auto* text = new QLabel(this);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    text->setText(QStringLiteral(
        "The help is a web page, TABULIST.html, in the program's folder. Contents asks the desktop to open it "
        "with the application set for web pages, usually the web browser.\n\n"
        "If nothing opens, no default browser is set: choose one in the desktop's settings, or open "
        "TABULIST.html in any browser yourself.\n\n"
        "If the file is missing, click Get Update to download the current manual from our web site."));
    text->setGeometry(10, 8, 314, 152);

    auto* cmdGetFix = new QPushButton(QStringLiteral("&Get Update"), this);
    cmdGetFix->setObjectName(QStringLiteral("cmdGetFix"));
    cmdGetFix->setGeometry(78, 166, 85, 27);
    connect(cmdGetFix, &QPushButton::clicked, this, &TfrmHelpProblem::cmdGetFixClick);
    auto* cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setGeometry(171, 166, 85, 27);
    // Enter closes the dialog unless another button has the focus.
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmHelpProblem::cmdGetFixClick()
{
    // A false result from the opener is the only failure reported here.
    if (!opener_(QUrl(QString::fromLatin1(kHelpUpdatePage))))
        QMessageBox::warning(this, QStringLiteral("Error"), QStringLiteral("Unable to connect to Web page"));
}

} // namespace lw
