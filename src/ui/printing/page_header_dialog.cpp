/*
 * Builds a fixed-size dialog around one line of text, centres it whenever it shows and hands the
 * text back as UTF-8. The text lives in the edit field alone, so it outlasts each closing for as
 * long as the dialog object exists.
 */
#include "ui/printing/page_header_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QLineEdit>

#include "ui/widgets/placed_controls.h"

#include "ui/widgets/screen_placement.h"

namespace lw {

PageHeaderDialog::PageHeaderDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("Page Header"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* label = new QLabel(tr("Page header text (maximum 100 characters)"), this);
    textEdit_ = named(new QLineEdit(this), "txtPageHeader");
    // Qt counts UTF-16 units here, while pageHeaderText() returns UTF-8: 100 Cyrillic letters come
    // back as 200 bytes.
    textEdit_->setMaxLength(kMaximumLength);
    // Room for a line of about the longest text.
    textEdit_->setMinimumWidth(textEdit_->fontMetrics().averageCharWidth() * 90);
    label->setBuddy(textEdit_);
    layout->addWidget(label);
    layout->addWidget(textEdit_);
    layout->addSpacing(12);
    // The run reads the text whichever way the dialog closed.
    layout->addWidget(okButton(this), 0, Qt::AlignHCenter);
}

void PageHeaderDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

std::string PageHeaderDialog::pageHeaderText() const
{
    return textEdit_->text().toStdString();
}

} // namespace lw
