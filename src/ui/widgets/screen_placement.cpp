/*
 * Fits top-level windows to the available area of a screen. The size is settled first, because the
 * position is then worked out from the resulting frame. Positions are those of the frame and sizes
 * those of the client area, so the frame margins are taken off the area before sizes are compared.
 * An event filter on the application applies the same fitting as windows are shown.
 */
#include "ui/widgets/screen_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace lw {
namespace {

QMargins frameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// The largest client size whose frame fits in `area`.
QSize roomFor(const QWidget& window, const QRect& area)
{
    const QMargins frame = frameMargins(window);
    return area.size().shrunkBy(frame).expandedTo(QSize(1, 1));
}

// The frame position nearest to `wanted` that keeps the frame inside `area` (its top-left
// corner inside when the frame is larger, so that the title bar stays reachable).
QPoint insideArea(const QWidget& window, QPoint wanted, const QRect& area)
{
    const QSize frame = window.frameGeometry().size();
    // The lower bound is applied last, so it wins when the frame is too large. right() is the last
    // pixel inside, hence the + 1: with an area from 0 to 1919, a frame 400 wide gets an x of at
    // most 1520.
    wanted.setX(std::max(area.left(), std::min(wanted.x(), area.right() + 1 - frame.width())));
    wanted.setY(std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - frame.height())));
    return wanted;
}

void fitSize(QWidget& window, const QRect& area)
{
    const QSize fitted = window.size().boundedTo(roomFor(window, area)).expandedTo(window.minimumSize());
    if (fitted != window.size()) {
        // resize() keeps the top-left corner, so the window is moved by the shift of its centre
        // and shrinks evenly about it.
        const QPoint centre = window.frameGeometry().center();
        window.resize(fitted);
        window.move(window.pos() + centre - window.frameGeometry().center());
    }
}

class ScreenFit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType type = widget->windowType();
            // Pop-ups, tool tips and other window types keep the place their opener gave them.
            if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet))
                fitOnScreen(*widget);
        }
        return false;
    }
};

} // namespace

void centreOnScreen(QWidget& window)
{
    const QRect area = window.screen()->availableGeometry();
    fitSize(window, area);
    // The frame's centre and pos() shift together, so their difference turns the wanted centre
    // into a position for move().
    window.move(area.center() - window.frameGeometry().center() + window.pos());
    window.move(insideArea(window, window.pos(), area));
}

void fitOnScreen(QWidget& window)
{
    const QRect area = window.screen()->availableGeometry();
    fitSize(window, area);
    window.move(insideArea(window, window.pos(), area));
}

void placeOnScreen(QWidget& window, const std::optional<QRect>& saved)
{
    // A saved place whose centre lies on no screen, as after a monitor is unplugged, falls back to
    // centring.
    QScreen* screen = saved && saved->isValid() ? QGuiApplication::screenAt(saved->center()) : nullptr;
    if (!screen) {
        centreOnScreen(window);
        return;
    }
    const QRect area = screen->availableGeometry();
    window.resize(saved->size().expandedTo(window.minimumSize()));
    fitSize(window, area);
    window.move(insideArea(window, saved->topLeft(), area));
}

void keepWindowsOnScreen(QObject& application)
{
    application.installEventFilter(new ScreenFit(&application));
}

} // namespace lw
