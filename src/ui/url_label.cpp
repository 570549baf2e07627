/*
 * Shows a caption whose colour follows the mouse and earlier presses, and passes its address to
 * the given opener on a left press.
 */
#include "ui/url_label.h"

#include <QMouseEvent>

namespace lw {
namespace {

const QColor kLinkColour(0x80, 0x00, 0x80);
const QColor kHoverColour(Qt::cyan);
const QColor kVisitedColour(Qt::blue);

} // namespace

UrlLabel::UrlLabel(const QString& caption, const QUrl& url, UrlOpener opener, QWidget* parent)
    : QLabel(caption, parent), url_(url), opener_(std::move(opener))
{
    setCursor(Qt::PointingHandCursor);
    // Keeps a caption with markup characters from being read as rich text.
    setTextFormat(Qt::PlainText);
    setColour(kLinkColour);
}

void UrlLabel::setColour(const QColor& colour)
{
    QPalette shades = palette();
    shades.setColor(QPalette::WindowText, colour);
    setPalette(shades);
}

void UrlLabel::enterEvent(QEnterEvent* event)
{
    setColour(kHoverColour);
    QLabel::enterEvent(event);
}

void UrlLabel::leaveEvent(QEvent* event)
{
    setColour(visited_ ? kVisitedColour : kLinkColour);
    QLabel::leaveEvent(event);
}

void UrlLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Set whatever the opener returns; the visited colour appears once the mouse leaves, as
        // leaveEvent chooses it.
        visited_ = true;
        opener_(url_);
    }
    QLabel::mousePressEvent(event);
}

} // namespace lw
