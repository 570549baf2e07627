/*
 * Lets the user pick where the library is kept: the default file, another SQLite file or a
 * PostgreSQL database. The constructor fills the controls from the current location. Typing in a
 * field or browsing selects the matching radio button, and refreshButtons keeps OK enabled only
 * while the selected choice is complete. The dialog stores nothing itself; the answer is read from
 * it through defaultFileChosen and given.
 */
#include "ui/library/library_choice_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "library/library_location.h"

namespace lw {
namespace {

QString qtext(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

LibraryChoiceDialog::LibraryChoiceDialog(const LibraryLocation& current, bool currentIsDefault, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibraryChoiceDialog"));
    setWindowTitle(tr("Choose Library"));

    const std::string defaultFile = defaultLibraryFile();
    // The three radio buttons share this dialog as their parent, which makes Qt treat them as one
    // exclusive group: checking one clears the others. Giving one of them another parent would
    // break that.
    defaultFile_ = new QRadioButton(tr("The &default library file"), this);
    defaultFile_->setObjectName(QStringLiteral("rbDefaultLibrary"));
    // With no default path the choice is disabled, and the selection below then falls to the file
    // field even when currentIsDefault is set.
    defaultFile_->setEnabled(!defaultFile.empty());
    auto* defaultPath = new QLabel(qtext(defaultFile), this);
    defaultPath->setObjectName(QStringLiteral("lblDefaultLibraryFile"));
    defaultPath->setTextInteractionFlags(Qt::TextSelectableByMouse);

    otherFile_ = new QRadioButton(tr("Another SQLite &file:"), this);
    otherFile_->setObjectName(QStringLiteral("rbLibraryFile"));
    fileEdit_ = new QLineEdit(this);
    fileEdit_->setObjectName(QStringLiteral("edtLibraryFile"));
    auto* browse = new QPushButton(tr("&Browse..."), this);
    browse->setObjectName(QStringLiteral("btnBrowseLibraryFile"));
    connect(browse, &QPushButton::clicked, this, &LibraryChoiceDialog::onBrowseClicked);

    postgres_ = new QRadioButton(tr("A &PostgreSQL database:"), this);
    postgres_->setObjectName(QStringLiteral("rbPostgresLibrary"));
    addressEdit_ = new QLineEdit(this);
    addressEdit_->setObjectName(QStringLiteral("edtLibraryAddress"));
    addressEdit_->setPlaceholderText(QStringLiteral("postgresql://user@host:5432/database"));
    auto* note = new QLabel(tr("A password is never stored: keep it in ~/.pgpass or PGPASSWORD, or type it when the server "
                               "asks. A password typed in the address is taken out of it before the address is stored, "
                               "and kept for this session only."),
                            this);
    note->setObjectName(QStringLiteral("lblLibraryPasswordNote"));
    note->setWordWrap(true);

    // One button is always checked from the start. This happens before the signals are connected,
    // so none of it reaches refreshButtons.
    if (current.postgres) {
        postgres_->setChecked(true);
        addressEdit_->setText(qtext(current.shown));
    } else if (currentIsDefault && defaultFile_->isEnabled()) {
        defaultFile_->setChecked(true);
    } else {
        otherFile_->setChecked(true);
        fileEdit_->setText(qtext(current.file));
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    okButton_->setObjectName(QStringLiteral("btnChooseLibraryOk"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Typing in a field chooses what it is for.
    connect(fileEdit_, &QLineEdit::textEdited, otherFile_, [this] { otherFile_->setChecked(true); });
    // textEdited comes only from the user's typing, not from setText, so filling a field in code
    // leaves the choice alone. That is why onBrowseClicked checks its button itself.
    connect(addressEdit_, &QLineEdit::textEdited, postgres_, [this] { postgres_->setChecked(true); });
    // Switching choices toggles two buttons and so calls refreshButtons twice; it works from the
    // present state alone, so the repeat does no harm.
    for (QRadioButton* choice : {defaultFile_, otherFile_, postgres_})
        connect(choice, &QRadioButton::toggled, this, &LibraryChoiceDialog::refreshButtons);
    // textChanged, unlike textEdited, also follows setText, so a path put in by browsing updates
    // OK too.
    connect(fileEdit_, &QLineEdit::textChanged, this, &LibraryChoiceDialog::refreshButtons);
    connect(addressEdit_, &QLineEdit::textChanged, this, &LibraryChoiceDialog::refreshButtons);

    auto* grid = new QGridLayout;
    grid->addWidget(defaultFile_, 0, 0);
    grid->addWidget(defaultPath, 0, 1, 1, 2);
    grid->addWidget(otherFile_, 1, 0);
    grid->addWidget(fileEdit_, 1, 1);
    grid->addWidget(browse, 1, 2);
    grid->addWidget(postgres_, 2, 0);
    grid->addWidget(addressEdit_, 2, 1, 1, 2);
    grid->addWidget(note, 3, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(buttons);
    // Sets the first state of OK, since the initial selection was made before the connections.
    refreshButtons();
    // At least 640 pixels wide, otherwise as large as the contents ask: a hint of 500 x 260
    // becomes 640 x 260, and one of 700 x 260 stays as it is.
    resize(sizeHint().expandedTo(QSize(640, 0)));
}

bool LibraryChoiceDialog::defaultFileChosen() const
{
    return defaultFile_->isChecked();
}

// Returns the full path or the address of the checked choice. The default choice gives an empty
// string, so defaultFileChosen is what identifies it.
std::string LibraryChoiceDialog::given() const
{
    if (otherFile_->isChecked()) {
        // Kept by its full path: the program may start in any folder.
        const QString typed = fileEdit_->text().trimmed();
        // A relative name is resolved against the current folder and then tidied: with /home/u
        // current, "libs/../a.sqlite" becomes "/home/u/a.sqlite".
        return QFile::encodeName(QDir::cleanPath(QFileInfo(typed).absoluteFilePath())).toStdString();
    }
    // A password typed in the address is still in the returned text; taking it out, as the note in
    // the dialog promises, is left to the code that receives it.
    if (postgres_->isChecked())
        return addressEdit_->text().trimmed().toStdString();
    return {};
}

// A save dialog is used because it accepts a name that does not exist. It does not ask about
// overwriting, since picking an existing file here means using it, not replacing it.
void LibraryChoiceDialog::onBrowseClicked()
{
    // A file that is not there yet is made as the library's first use.
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Library File"), fileEdit_->text(),
                                                        tr("SQLite libraries (*.sqlite);;All files (*)"), nullptr,
                                                        QFileDialog::DontConfirmOverwrite);
    // Cancelling leaves both the field and the selected choice as they were.
    if (chosen.isEmpty())
        return;
    fileEdit_->setText(chosen);
    otherFile_->setChecked(true);
}

void LibraryChoiceDialog::refreshButtons()
{
    // Spaces alone count as empty, in line with the trimming in given. Only emptiness is checked
    // here, not whether the file can be opened or the server answers.
    const bool complete = defaultFile_->isChecked() || (otherFile_->isChecked() && !fileEdit_->text().trimmed().isEmpty()) ||
                          (postgres_->isChecked() && !addressEdit_->text().trimmed().isEmpty());
    okButton_->setEnabled(complete);
}

} // namespace lw
