#pragma once

#include <QDialog>

class QLabel;

namespace lw {

// The two points of the manual that users most often miss.
class NotesDialog : public QDialog {
    Q_OBJECT
public:
    explicit NotesDialog(QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fillText();

    QLabel* text_ = nullptr;
};

} // namespace lw
