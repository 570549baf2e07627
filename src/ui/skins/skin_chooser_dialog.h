#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QListWidget;

namespace lw {

class SkinEngine;

// The skin chooser: a preview of every skin in the skin folder; a double-click, Enter or
// Space applies the selected skin and closes, Escape closes without a change. Typing a
// name selects the first skin it begins, spaces within the name included. It opens
// with the current skin selected, so the arrow keys start from there. Made anew for each opening, so it
// always shows the folder as it is.
class SkinChooserDialog : public QDialog {
    Q_OBJECT
public:
    SkinChooserDialog(const QString& skinFolder, SkinEngine& engine, QWidget* parent = nullptr);

    QListWidget* thumbnails() const { return grid_; }

    // The preview files of `folder` (".jpg" in any case, not in subfolders), ordered by
    // name without regard to case.
    static QStringList previewNames(const QString& folder);
    // "Ocean.JPG" gives the caption "Ocean" and the skin file "Ocean.skn".
    static QString captionOf(const QString& previewName);
    static QString skinNameOf(const QString& previewName);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applySelected();
    void selectCurrentSkin();

    QString folder_;
    SkinEngine& engine_;
    QListWidget* grid_ = nullptr;
    // When a letter of a name was last typed: a space soon after is part of the name.
    QElapsedTimer typedAt_;
};

} // namespace lw
