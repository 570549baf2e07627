#include "ui/page_header_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lw {

TfrmPageHeader::TfrmPageHeader(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Page Header"));
    setFixedSize(610, 143);

    auto* label = new QLabel(QStringLiteral("Page header text (maximum 100 characters)"), this);
    label->setGeometry(8, 24, 400, 16);
    txtPageHeader_ = new QLineEdit(this);
    txtPageHeader_->setMaxLength(kMaximumLength);
    txtPageHeader_->setGeometry(8, 44, 595, 23);
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setGeometry(268, 96, 75, 25);
    cmdOK_->setDefault(true);
    // The run reads the text whichever way the dialog closed.
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
}

std::string TfrmPageHeader::pageHeaderText() const
{
    return txtPageHeader_->text().toStdString();
}

} // namespace lw
