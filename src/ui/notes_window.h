#pragma once

#include <QDialog>

namespace lw {

// The two points of the manual that users most often miss.
class TfrmNotes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNotes(QWidget* parent);
};

} // namespace lw
