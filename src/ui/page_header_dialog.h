#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

namespace lw {

// Asks for the page header text before a run. Made once per program start, so the text
// typed for one run is offered again for the next; it is never stored in the settings.
class PageHeaderDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaximumLength = 100;

    explicit PageHeaderDialog(QWidget* parent);

    std::string pageHeaderText() const;

private:
    QLineEdit* textEdit_;
};

} // namespace lw
