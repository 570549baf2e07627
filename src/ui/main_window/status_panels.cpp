#include "ui/main_window/status_panels.h"

#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <algorithm>
#include <climits>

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
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("prgFolders"));
    progress_->setAttribute(Qt::WA_TransparentForMouseEvents);
    progress_->setTextVisible(true);
    progress_->setFormat(tr("%v of %m"));
    progress_->hide();
}

void StatusPanels::showProgress(std::uint64_t done, std::uint64_t total)
{
    if (total == 0) {
        hideProgress();
        return;
    }
    // Qt's bar repaints at once whenever its text changes, and ours changes with every
    // folder: a run over many small folders would spend its time painting the bar. Values
    // in between are shown at most every 20 ms; the first and the last always are.
    const bool last = done >= total;
    if (!progress_->isHidden() && !last && sinceProgressShown_.isValid() && sinceProgressShown_.elapsed() < 20)
        return;
    sinceProgressShown_.start();
    const auto clamp = [](std::uint64_t n) { return static_cast<int>(std::min<std::uint64_t>(n, INT_MAX)); };
    progress_->setRange(0, clamp(total));
    progress_->setValue(clamp(std::min(done, total)));
    if (progress_->isHidden()) {
        progress_->show();
        placePanels();
    }
}

void StatusPanels::hideProgress()
{
    if (progress_->isHidden())
        return;
    progress_->hide();
    placePanels();
}

// `panel` must be 0 or 1; it is not checked.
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
    placePanels();
}

// The bar takes the right third of the left panel while it shows; the panels keep their
// widths, so a press lands on Cancel where it always did.
void StatusPanels::placePanels()
{
    leftWidth_ = width() * 85 / 100;
    const int rightWidth = width() * 15 / 100;
    const int barWidth = progress_->isHidden() ? 0 : leftWidth_ / 3;
    panels_[0]->setGeometry(0, 2, leftWidth_ - 2 - barWidth, height() - 2);
    if (barWidth > 0)
        progress_->setGeometry(leftWidth_ - 2 - barWidth, 2, barWidth, height() - 2);
    panels_[1]->setGeometry(leftWidth_, 2, rightWidth, height() - 2);
}

} // namespace lw
