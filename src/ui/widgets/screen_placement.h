#pragma once

class QWidget;

namespace lw {

// Moves a top-level window so that its frame is centred on the available area of its
// screen, whatever window it belongs to.
void centreOnScreen(QWidget& window);

} // namespace lw
