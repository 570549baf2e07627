#pragma once

class QApplication;

namespace lw {

// The application-wide settings every window relies on: the title, the hint timing, the
// look of group boxes and lists, and windows kept on their screen.
void setUpApplication(QApplication& application);

} // namespace lw
