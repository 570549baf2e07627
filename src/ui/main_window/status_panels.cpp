#include "ui/main_window/status_panels.h"

#include <QLabel>
#include <QMouseEvent>

namespace lw {

StatusPanels::StatusPanels(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (QLabel*& panel : panels_) {
        panel = new QLabel(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setTextFormat(Qt::PlainText);
        panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Presses belong to the bar, which knows where the panels meet.
        panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void StatusPanels::setPanelText(int panel, const QString& text)
{
    panels_[panel]->setText(text);
}

QString StatusPanels::panelText(int panel) const
{
    return panels_[panel]->text();
}

QSize StatusPanels::sizeHint() const
{
    return {100, fontMetrics().height() + 10};
}

void StatusPanels::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT pressed(static_cast<int>(event->position().x()));
    QWidget::mousePressEvent(event);
}

void StatusPanels::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    leftWidth_ = width() * 85 / 100;
    const int rightWidth = width() * 15 / 100;
    panels_[0]->setGeometry(0, 2, leftWidth_ - 2, height() - 2);
    panels_[1]->setGeometry(leftWidth_, 2, rightWidth, height() - 2);
}

} // namespace lw
