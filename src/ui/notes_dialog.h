#pragma once

#include <QDialog>

namespace lw {

// The two points of the manual that users most often miss.
class NotesDialog : public QDialog {
    Q_OBJECT
public:
    explicit NotesDialog(QWidget* parent);
};

} // namespace lw
