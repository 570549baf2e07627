#pragma once

#include <QObject>
#include <QPalette>
#include <QString>

class QWidget;

namespace lw {

// Gives the whole application the look of one skin file at a time: its style sheet and
// palette reach every window, open or yet to be made. Widgets marked with keepOwnLook()
// (pages that show what will be printed, for one) keep the default look under any skin.
class SkinEngine : public QObject {
public:
    explicit SkinEngine(QObject* parent = nullptr);
    // The application gets back the look it had before the engine.
    ~SkinEngine() override;

    // Makes `skinFile` the current skin and restyles every window at once. A file that
    // cannot be read leaves the default look, says so in one line on stderr and returns
    // false; it still becomes the current skin file, so it is stored back as it was named.
    bool apply(const QString& skinFile);
    QString currentFile() const { return current_; }

    static void keepOwnLook(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setLook(const QPalette& palette, const QString& styleSheet);
    void giveOwnLook(QWidget* widget) const;

    QString current_;
    QPalette defaultPalette_;
    QString defaultStyleSheet_;
    QString ownLookSheet_; // empty while no style sheet is in use
};

} // namespace lw
