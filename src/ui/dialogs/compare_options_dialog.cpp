/*
 * Builds a modal-style question with two accepting buttons, one for each folder that can be
 * checked, and Cancel. The button pressed sets a flag and accepts the dialog; the check boxes and
 * masks stay in their widgets until choices() reads them, so the caller asks for both after
 * acceptance.
 */
#include "ui/dialogs/compare_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lw {

CompareOptionsDialog::CompareOptionsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CompareOptionsDialog"));
    setWindowTitle(tr("Compare with Catalogue"));
    auto* question = new QLabel(
        tr("Compare the catalogue with the selected folder, or with the folder it was made of?"), this);
    question->setWordWrap(true);
    contentOnly_ = new QCheckBox(tr("Compare c&ontent only (size and hash)"), this);
    contentOnly_->setObjectName(QStringLiteral("chkContentOnly"));
    ignoreAdded_ = new QCheckBox(tr("&Ignore entries the catalogue does not have"), this);
    ignoreAdded_->setObjectName(QStringLiteral("chkIgnoreAdded"));
    exclude_ = new QLineEdit(this);
    exclude_->setObjectName(QStringLiteral("txtCompareExclude"));
    auto* form = new QFormLayout;
    form->addRow(tr("&Leave out (masks):"), exclude_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* selected = buttons->addButton(tr("&Selected Folder"), QDialogButtonBox::AcceptRole);
    selected->setObjectName(QStringLiteral("cmdSelectedFolder"));
    QPushButton* own = buttons->addButton(tr("&Catalogue's Folder"), QDialogButtonBox::AcceptRole);
    own->setObjectName(QStringLiteral("cmdCataloguesFolder"));
    // Enter takes the catalogue's own folder, in line with selectedFolder_ starting as false.
    own->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    // Both buttons have AcceptRole, so the box's accepted signal could not tell them apart; each
    // click is handled itself. The flag is set before accept(), whose signals may lead straight to
    // a reader of it.
    connect(selected, &QPushButton::clicked, this, [this] {
        selectedFolder_ = true;
        accept();
    });
    connect(own, &QPushButton::clicked, this, [this] {
        selectedFolder_ = false;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(contentOnly_);
    layout->addWidget(ignoreAdded_);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

CompareChoices CompareOptionsDialog::choices() const
{
    CompareChoices choices;
    choices.contentOnly = contentOnly_->isChecked();
    choices.ignoreAdded = ignoreAdded_->isChecked();
    // Only the outer white space goes: "  *.o " gives "*.o", and a blank field gives an empty
    // string.
    choices.excludeMasks = exclude_->text().trimmed().toStdString();
    return choices;
}

} // namespace lw
