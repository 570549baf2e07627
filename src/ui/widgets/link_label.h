#pragma once

#include <QLabel>
#include <functional>

namespace lw {

// A caption that acts like a link: underlined, a hand over it, reached with Tab and
// pressed with a click, Enter or Space. Its colours are the palette's link roles (Link,
// LinkVisited once pressed, BrightText under the mouse), which the skin engine keeps
// readable on the window's background, so the link reads well in every skin.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& caption, QWidget* parent, std::function<void()> onActivated);

    void activate();
    bool visited() const { return visited_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showState();

    std::function<void()> onActivated_;
    bool visited_ = false;
    bool hovered_ = false;
};

} // namespace lw
