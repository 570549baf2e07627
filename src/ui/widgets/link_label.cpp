/*
 * Makes a label work like a button for mouse and keyboard. A left press and the activation keys
 * both end in activate, which marks the link visited and runs the callback. Hovering and visiting
 * are two flags that showState turns into a palette role, so each change of a flag is followed by
 * a call to it.
 */
#include "ui/widgets/link_label.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace lw {

LinkLabel::LinkLabel(const QString& caption, QWidget* parent, std::function<void()> onActivated)
    : QLabel(caption, parent), onActivated_(std::move(onActivated))
{
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
    // Labels take no focus by default; without this the keys would not arrive and the focus frame
    // would not show.
    setFocusPolicy(Qt::StrongFocus);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    showState();
}

void LinkLabel::activate()
{
    // Recorded and shown before the callback, which may take long; the flag is never cleared.
    visited_ = true;
    showState();
    if (onActivated_)
        onActivated_();
}

void LinkLabel::showState()
{
    // Hovering wins over visited. Roles instead of fixed colours let the link follow the palette.
    setForegroundRole(hovered_ ? QPalette::BrightText : visited_ ? QPalette::LinkVisited : QPalette::Link);
    update();
}

void LinkLabel::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    showState();
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event)
{
    hovered_ = false;
    showState();
    QLabel::leaveEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        activate();
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Enter on the number pad arrives with the keypad modifier, so that one is let through;
        // Ctrl+Enter goes to the base class.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            activate();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

// Focus shows as the style's focus frame around the caption, as on a button.
void LinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    // Fits the frame to the caption with 4 pixels to spare, but no wider than the label: a 60
    // pixel caption in a 200 pixel label gets 64, centred from x 68, or from 0 when the text is
    // not centred.
    const int width = std::min(rect().width(), fontMetrics().horizontalAdvance(text()) + 4);
    QRect around(0, 0, width, rect().height());
    around.moveCenter(rect().center());
    if (!(alignment() & Qt::AlignHCenter))
        around.moveLeft(0);
    frame.rect = around;
    frame.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

} // namespace lw
