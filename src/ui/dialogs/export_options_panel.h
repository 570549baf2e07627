#pragma once

#include <QWidget>

class QCheckBox;

namespace lw {

class RadioGroup;
struct ListingOptions;

// The export options panel that sits below the save dialog's own controls. It is made once
// per program start and keeps its state between exports, even when a dialog is cancelled;
// the main window writes its six values back at close.
class ExportOptionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ExportOptionsPanel(QWidget* parent = nullptr);

    void loadFrom(const ListingOptions& options);
    void storeInto(ListingOptions& options) const;

    QCheckBox* openFileCheck() const { return openFileCheck_; }
    QCheckBox* noTotalsCheck() const { return noTotalsCheck_; }
    QCheckBox* fullPathCheck() const { return fullPathCheck_; }
    RadioGroup* fullPathGroup() const { return fullPathGroup_; }
    QCheckBox* bordersCheck() const { return bordersCheck_; }
    QCheckBox* shadeCheck() const { return shadeCheck_; }
    QCheckBox* hashCheck() const { return hashCheck_; }

private:
    QCheckBox* openFileCheck_;
    QCheckBox* noTotalsCheck_;
    QCheckBox* fullPathCheck_;
    RadioGroup* fullPathGroup_;
    QCheckBox* bordersCheck_;
    QCheckBox* shadeCheck_;
    QCheckBox* hashCheck_;
};

} // namespace lw
