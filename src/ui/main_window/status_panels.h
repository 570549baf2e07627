#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <cstdint>

class QLabel;
class QProgressBar;

namespace lw {

// The two-panel status bar of the main window: progress and results on the left, the
// " Cancel" area on the right. The left panel takes 85 % of the width, cut to whole pixels.
class StatusPanels : public QWidget {
    Q_OBJECT
public:
    explicit StatusPanels(QWidget* parent);

    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    // A bar beside the left panel's text: `done` of `total`, shown while a run knows how
    // far it has come.
    void showProgress(std::uint64_t done, std::uint64_t total);
    void hideProgress();
    QProgressBar* progressBar() const { return progress_; }
    int leftPanelWidth() const { return leftWidth_; }
    // One line of the window's font, framed; as wide as the window makes it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // A mouse press on the bar, at `x` pixels from its left edge.
    void pressed(int x);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePanels();

    QLabel* panels_[2];
    QProgressBar* progress_ = nullptr;
    QElapsedTimer sinceProgressShown_;
    int leftWidth_ = 0;
};

} // namespace lw
