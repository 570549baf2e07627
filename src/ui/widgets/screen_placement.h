#pragma once

#include <QRect>
#include <optional>

class QObject;
class QWidget;

namespace lw {

// Moves a top-level window so that its frame is centred on the available area of its
// screen, whatever window it belongs to.
void centreOnScreen(QWidget& window);

// Keeps a top-level window on the available area of its screen: a window larger than the
// area is cut down to it (never below its minimum size), and a frame that reaches past an
// edge is moved back inside.
void fitOnScreen(QWidget& window);

// Gives a resizable top-level window the size and place it was saved with, on the screen
// that place lies on, fitted to that screen; without one (or when it lies on no screen) it
// keeps its size and is centred.
void placeOnScreen(QWidget& window, const std::optional<QRect>& saved);

// Made once for the application: fits every top-level window to its screen as it is shown,
// so that no dialog opens with its buttons beyond the edge of a small or scaled screen.
void keepWindowsOnScreen(QObject& application);

} // namespace lw
