#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QRadioButton;

namespace lw {

struct LibraryLocation;

// Which library the Library window opens: the default file, another SQLite file, or a
// PostgreSQL database by its address. The dialog only asks; the window opens what was chosen
// and keeps it only when it opens.
class LibraryChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // `current` is offered again: its file or its address (without the password).
    LibraryChoiceDialog(const LibraryLocation& current, bool currentIsDefault, QWidget* parent);

    bool defaultFileChosen() const;
    // The file by its full path, or the address as typed (a password in it included); empty
    // for the default file.
    std::string given() const;

private:
    void onBrowseClicked();
    void refreshButtons();

    QRadioButton* defaultFile_ = nullptr;
    QRadioButton* otherFile_ = nullptr;
    QRadioButton* postgres_ = nullptr;
    QLineEdit* fileEdit_ = nullptr;
    QLineEdit* addressEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

} // namespace lw
