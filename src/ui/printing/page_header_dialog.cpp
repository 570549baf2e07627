/*
 * Builds a one-line text dialog that is centred on the screen whenever it is shown. The text stays
 * in the line edit after closing, which lets the same object serve several runs.
 */
#include "ui/printing/page_header_dialog.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/widgets/placed_controls.h"

#include "ui/widgets/screen_placement.h"

namespace lw {

PageHeaderDialog::PageHeaderDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Page Header"));
    setFixedSize(610, 143);

    auto* label = new QLabel(QStringLiteral("Page header text (maximum 100 characters)"), this);
    label->setGeometry(8, 24, 400, 16);
    textEdit_ = named(new QLineEdit(this), "txtPageHeader", 8, 44, 595, 23);
    textEdit_->setMaxLength(kMaximumLength);
    // The run reads the text whichever way the dialog closed.
    okButton(this, 268, 96, 75, 25);
}

// Done at each showing and not once in the constructor, so a dialog that the user moved is back in
// the middle the next time.
void PageHeaderDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

// Returns UTF-8, which can be longer in bytes than the limit of 100 set on the line edit.
std::string PageHeaderDialog::pageHeaderText() const
{
    return textEdit_->text().toStdString();
}

} // namespace lw
