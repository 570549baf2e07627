#pragma once

#include <QWidget>

class QCheckBox;

namespace lw {

class RadioGroup;
struct ListingOptions;

// The export options panel that sits below the save dialog's own controls. It is made once
// per program start and keeps its state between exports, even when a dialog is cancelled;
// the main window writes its six values back at close.
class TfrmSaveDialogExt : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSaveDialogExt(QWidget* parent = nullptr);

    void loadFrom(const ListingOptions& options);
    void storeInto(ListingOptions& options) const;

    QCheckBox* chkOpenFile() const { return chkOpenFile_; }
    QCheckBox* chkNoTotals() const { return chkNoTotals_; }
    QCheckBox* chkFullPath() const { return chkFullPath_; }
    RadioGroup* grpFullPath() const { return grpFullPath_; }
    QCheckBox* chkBorders() const { return chkBorders_; }
    QCheckBox* chkShade() const { return chkShade_; }

private:
    QCheckBox* chkOpenFile_;
    QCheckBox* chkNoTotals_;
    QCheckBox* chkFullPath_;
    RadioGroup* grpFullPath_;
    QCheckBox* chkBorders_;
    QCheckBox* chkShade_;
};

} // namespace lw
