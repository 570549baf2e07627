#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

namespace lw {

// Asks for the page header text before a run. Made once per program start, so the text
// typed for one run is offered again for the next; it is never stored in the settings.
// It comes up in the middle of the screen, not over the main window.
class PageHeaderDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaximumLength = 100;

    explicit PageHeaderDialog(QWidget* parent);

    std::string pageHeaderText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* textEdit_;
};

} // namespace lw
