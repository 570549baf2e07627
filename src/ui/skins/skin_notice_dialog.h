#pragma once

#include <QDialog>

class QCheckBox;

namespace lw {

class SettingsBackend;

// The one-time notice that the program can be skinned, with a box to turn it off for good.
class SkinNoticeDialog : public QDialog {
    Q_OBJECT
public:
    explicit SkinNoticeDialog(QWidget* parent = nullptr);

    bool dontShowAgain() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCheckBox* dontShowCheck_ = nullptr;
};

// Shows the notice modally unless the settings say it was turned off, and stores the
// box's state once it closes.
void showSkinNoticeUnlessTurnedOff(SettingsBackend& settings, QWidget* parent);

} // namespace lw
