/*
 * Builds a fixed-size dialog with one line edit and a default OK button. The text is kept in the
 * line edit alone, so it can be read after the dialog has closed, for as long as the dialog object
 * exists.
 */
#include "ui/page_header_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lw {

PageHeaderDialog::PageHeaderDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Page Header"));
    setFixedSize(610, 143);

    auto* label = new QLabel(QStringLiteral("Page header text (maximum 100 characters)"), this);
    label->setGeometry(8, 24, 400, 16);
    textEdit_ = new QLineEdit(this);
    textEdit_->setObjectName(QStringLiteral("txtPageHeader"));
    textEdit_->setMaxLength(kMaximumLength);
    textEdit_->setGeometry(8, 44, 595, 23);
    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("cmdOK"));
    okButton->setGeometry(268, 96, 75, 25);
    okButton->setDefault(true);
    // The run reads the text whichever way the dialog closed.
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

// The result is UTF-8, while the length limit counts UTF-16 units: 100 accented letters of two
// bytes each give 200 bytes.
std::string PageHeaderDialog::pageHeaderText() const
{
    return textEdit_->text().toStdString();
}

} // namespace lw
