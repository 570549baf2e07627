// Which library the Library window shows, and choosing another.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "library/library_choice.h"
#include "library/library_database.h"
#include "library/library_error.h"
#include "ui/library/library_choice_dialog.h"
#include "ui/library/library_window.h"

namespace lw {
namespace {

// The size is passed along, so the conversion does not stop at a null byte inside the text.
QString qtext(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

// Builds the location row, the problem line and the password row, then fills the location text
// through showLocation, which needs its label to exist already.
void LibraryWindow::buildLocationRow(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    locationLabel_ = new QLabel(this);
    locationLabel_->setObjectName(QStringLiteral("lblLibraryLocation"));
    locationLabel_->setWordWrap(true);
    locationLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(locationLabel_, 1);
    chooseButton_ = new QPushButton(tr("Choose &Library..."), this);
    chooseButton_->setObjectName(QStringLiteral("btnChooseLibrary"));
    connect(chooseButton_, &QPushButton::clicked, this, &LibraryWindow::onChooseLibraryClicked);
    row->addWidget(chooseButton_);
    layout->addLayout(row);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("lblLibraryProblem"));
    problem_->setWordWrap(true);
    // Hidden until a choice fails, a password is needed or the choice cannot be stored.
    problem_->hide();
    layout->addWidget(problem_);

    // Shown only while a server waits for a password.
    passwordRow_ = new QWidget(this);
    passwordRow_->setObjectName(QStringLiteral("pnlLibraryPassword"));
    auto* passwordLayout = new QHBoxLayout(passwordRow_);
    passwordLayout->setContentsMargins(0, 0, 0, 0);
    auto* passwordLabel = new QLabel(tr("Pass&word (kept for this session only):"), passwordRow_);
    passwordEdit_ = new QLineEdit(passwordRow_);
    passwordEdit_->setObjectName(QStringLiteral("edtLibraryPassword"));
    passwordEdit_->setEchoMode(QLineEdit::Password);
    // As the label's buddy, the edit takes the focus when the label's Alt+W shortcut is pressed.
    passwordLabel->setBuddy(passwordEdit_);
    auto* connectButton = new QPushButton(tr("C&onnect"), passwordRow_);
    connectButton->setObjectName(QStringLiteral("btnConnectLibrary"));
    connect(connectButton, &QPushButton::clicked, this, &LibraryWindow::onConnectClicked);
    connect(passwordEdit_, &QLineEdit::returnPressed, this, &LibraryWindow::onConnectClicked);
    passwordLayout->addWidget(passwordLabel);
    passwordLayout->addWidget(passwordEdit_, 1);
    passwordLayout->addWidget(connectButton);
    passwordRow_->hide();
    layout->addWidget(passwordRow_);
    showLocation();
}

// A stored choice that names no library takes precedence, so defaultFile_ and location_ count only
// while locationProblem_ is empty.
void LibraryWindow::showLocation()
{
    if (!locationProblem_.isEmpty())
        locationLabel_->setText(tr("Library: none (the stored choice names none)"));
    else if (defaultFile_)
        locationLabel_->setText(tr("Library: %1 (the default file)").arg(qtext(location_.shown)));
    else
        locationLabel_->setText(tr("Library: %1").arg(qtext(location_.shown)));
}

void LibraryWindow::onChooseLibraryClicked()
{
    // A run under way reads with location_ on its own thread, so the library is not changed until
    // it ends.
    if (runUnderWay())
        return;
    // The default file is offered as the current choice only if the stored choice was usable.
    LibraryChoiceDialog dialog(location_, defaultFile_ && locationProblem_.isEmpty(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A password still asked for belongs to the library chosen before this one.
    awaitingPassword_.reset();
    passwordRow_->hide();
    std::string why;
    const std::string given = dialog.given();
    std::optional<LibraryLocation> chosen = libraryLocationFrom(given, why);
    if (!chosen) {
        // Not the address as typed: it may hold a password.
        if (given.starts_with("postgres"))
            why = tr("a PostgreSQL address takes the form postgresql://[USER@]HOST[:PORT]/DATABASE").toStdString();
        problem_->setText(tr("The library was not changed: %1").arg(qtext(why)));
        problem_->show();
        return;
    }
    openChosen(std::move(*chosen), dialog.defaultFileChosen());
}

void LibraryWindow::onConnectClicked()
{
    // The password only makes sense together with the location that askForPassword set aside.
    if (!awaitingPassword_)
        return;
    // This is a copy: openChosen clears or refills awaitingPassword_, and the password goes only
    // into the copy.
    auto [location, defaultFile] = *awaitingPassword_;
    location.password = passwordEdit_->text().toStdString();
    // Emptied before the attempt, so the typed password does not stay in the field whatever the
    // outcome.
    passwordEdit_->clear();
    // With nothing typed the row stays up and the location keeps waiting for another try.
    if (location.password.empty())
        return;
    openChosen(std::move(location), defaultFile);
}

void LibraryWindow::askForPassword(const LibraryLocation& location, bool defaultFile, const QString& why)
{
    awaitingPassword_.emplace(location, defaultFile);
    // The waiting location is held without a password; onConnectClicked puts the newly typed one
    // into its copy.
    awaitingPassword_->first.password.clear();
    problem_->setText(why);
    problem_->show();
    passwordRow_->show();
    passwordEdit_->setFocus();
}

// Opens the library into a local first, so that a failure or a missing password leaves db_,
// location_ and the display of the current library as they were. Only a successful opening
// replaces them.
void LibraryWindow::openChosen(LibraryLocation location, bool defaultFile)
{
    std::unique_ptr<LibraryDatabase> opened;
    try {
        opened = std::make_unique<LibraryDatabase>(location, [](const std::string&) {});
    } catch (const LibraryPasswordNeeded& error) {
        // Control returns to the event loop here; onConnectClicked calls openChosen again with the
        // password filled in.
        askForPassword(location, defaultFile, QString::fromUtf8(error.what()));
        return;
    } catch (const LibraryError& error) {
        QString why = QString::fromUtf8(error.what()).trimmed();
        // The message below adds its own full stop: "Cannot open." becomes "Cannot open. The
        // library X stays open."
        while (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        problem_->setText(db_ ? tr("%1. The library %2 stays open.").arg(why, qtext(location_.shown)) : why);
        problem_->show();
        return;
    }
    awaitingPassword_.reset();
    passwordRow_->hide();
    problem_->hide();
    QString stored;
    if (choice_) {
        // An error text here means only that the choice was not stored; the opened library is
        // still used.
        const std::string error = choice_->choose(location, defaultFile);
        if (!error.empty())
            stored = tr("The library is open, but the choice is kept for this session only: %1").arg(qtext(error));
    }
    // Moved from only now, since opening and storing both needed the location.
    location_ = std::move(location);
    defaultFile_ = defaultFile;
    locationProblem_.clear();
    db_ = std::move(opened);
    showLocation();
    // Comes after db_ and location_ are replaced, so the window is refilled from the new library.
    reload();
    // The problem line was hidden above, so a failed store is reported at the end.
    if (!stored.isEmpty()) {
        problem_->setText(stored);
        problem_->show();
    }
}

} // namespace lw
