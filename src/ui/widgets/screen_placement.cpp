/*
 * Moves a window by the distance from its frame's centre to the available area's centre.
 */
#include "ui/widgets/screen_placement.h"

#include <QScreen>
#include <QWidget>

namespace lw {

void centreOnScreen(QWidget& window)
{
    const QRect area = window.screen()->availableGeometry();
    window.move(area.center() - window.frameGeometry().center() + window.pos());
}

} // namespace lw
