#pragma once

#include <QDialog>

#include "compare/tree_comparison.h"

class QCheckBox;
class QLineEdit;

namespace lw {

// What File > Compare with Catalogue asks before it runs: which folder is checked (the
// selected one or the catalogue's own), and the same choices as --compare's options.
class CompareOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CompareOptionsDialog(QWidget* parent);

    CompareChoices choices() const;
    // Whether the selected folder was chosen rather than the catalogue's own.
    bool selectedFolderChosen() const { return selectedFolder_; }

private:
    QCheckBox* contentOnly_ = nullptr;
    QCheckBox* ignoreAdded_ = nullptr;
    QLineEdit* exclude_ = nullptr;
    bool selectedFolder_ = false;
};

} // namespace lw
