#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace lw {

// Asks for the page header text before a run. Made once per program start, so the text
// typed for one run is offered again for the next; it is never stored in the settings.
class TfrmPageHeader : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaximumLength = 100;

    explicit TfrmPageHeader(QWidget* parent);

    std::string pageHeaderText() const;
    QLineEdit* txtPageHeader() const { return txtPageHeader_; }

private:
    QLineEdit* txtPageHeader_;
    QPushButton* cmdOK_;
};

} // namespace lw
